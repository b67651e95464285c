"""The verdicts of summary.py on runs made up for them, whose medians and spread are known.

usage: python3 -m unittest discover -s bench -p '*_test.py'
"""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import summary  # noqa: E402

INPUTS = ("1 1", "1 2147483647", "-1 -2147483648")
RUNS = 400
# Every command's runs spread evenly over 0.1 ms around its median: the middle half is 0.05 ms
# wide, and a median's notch 1.58 * 0.05 / sqrt(400), about 0.004 ms.
SPREAD = 0.1
NOTHING_MS = 0.8


def summarised(default_ms):
    """summary.py's text and status where the default build's runs centre on default_ms, the
    program that does nothing's on 0.8 ms, and expr's on 1.4 ms."""
    centres = [((summary.DEFAULT, given), default_ms) for given in INPUTS]
    centres += [((summary.SHARED, given), 0.95) for given in INPUTS]
    centres += [((summary.EXPR, ""), 1.4), ((summary.EXPR_C, ""), 1.15),
                ((summary.NOTHING, ""), NOTHING_MS)]
    with tempfile.TemporaryDirectory() as folder:
        listed = os.path.join(folder, "list")
        times = os.path.join(folder, "times")
        with open(listed, "w") as f:
            for (build, given), _ in centres:
                f.write(f"{build};{given}|input|C.UTF-8|program\n")
        with open(times, "w") as f:
            for index, (_, centre) in enumerate(centres):
                for k in range(RUNS):
                    ms = centre + SPREAD * (k / (RUNS - 1) - 0.5)
                    f.write(f"{index} {round(ms * 1e6)}\n")
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            status = summary.main(listed, times)
    # The verdict is wrapped at 100 columns; its words are what counts.
    return " ".join(out.getvalue().split()), status


class Shares(unittest.TestCase):
    def test_below_the_floor_is_noise(self):
        text, status = summarised(NOTHING_MS - 0.01)
        self.assertIn("within the noise: its median is 0.010 ms below that program's", text)
        self.assertEqual(status, 0)

    def test_within_both_notches_is_noise(self):
        # 0.006 ms: more than one median's notch, less than the two together.
        text, status = summarised(NOTHING_MS + 0.006)
        self.assertIn("within the noise: its median is 0.006 ms above that program's", text)
        self.assertEqual(status, 0)

    def test_beyond_the_noise_is_a_share(self):
        text, status = summarised(NOTHING_MS + 0.03)
        self.assertIn("the default build takes 0.050 of what expr takes in C.UTF-8", text)
        self.assertIn("under a tenth of expr's time in C.UTF-8, beyond doing nothing: met", text)
        self.assertEqual(status, 0)

    def test_a_share_over_a_tenth_misses_the_goal(self):
        text, status = summarised(NOTHING_MS + 0.09)
        self.assertIn("the default build takes 0.150 of what expr takes in C.UTF-8", text)
        self.assertIn("under a tenth of expr's time in C.UTF-8, beyond doing nothing: MISSED", text)
        self.assertEqual(status, 1)


if __name__ == "__main__":
    unittest.main()
