"""Summarises the timer's runs as a markdown table, and checks the start-up goals.

usage: summary.py LIST TIMES

LIST is the timer's list of commands, whose labels are BUILD;INPUT (INPUT empty for the
references); TIMES holds the timer's lines, a command's index and one run's nanoseconds.
"""

import math
import statistics
import sys
import textwrap

NOTHING = "C program that does nothing (static)"
EXPR = "`expr 1 \\* 2147483647`"
EXPR_C = "`expr 1 \\* 2147483647`, C locale"
DEFAULT = "default (static PIE)"
SHARED = "shared"
EASIEST = "1 1"


def main(list_path, times_path):
    with open(list_path) as f:
        labels = [tuple(line.split("|", 1)[0].split(";")) for line in f if line.strip()]
    runs = [[] for _ in labels]
    with open(times_path) as f:
        for line in f:
            index, nanoseconds = line.split()
            runs[int(index)].append(int(nanoseconds) / 1e6)

    quartiles = [statistics.quantiles(r, n=4) for r in runs]
    median = {label: q[1] for label, q in zip(labels, quartiles)}
    floor = median[NOTHING, ""]

    print("| build | input | median (ms) | middle half (ms) | runs | vs nothing | vs \"1 1\" |")
    print("|---|---|---:|---|---:|---:|---:|")
    for (build, given), (q1, q2, q3), r in zip(labels, quartiles, runs):
        easiest = median.get((build, EASIEST))
        to_easiest = f"{q2 / easiest:.3f}" if given and easiest else ""
        print(f"| {build} | {given} | {q2:.3f} | {q1:.3f} – {q3:.3f} | {len(r)} "
              f"| {q2 / floor:.3f} | {to_easiest} |")

    def worst(build):
        return max(t for (b, g), t in median.items() if b == build)

    default = worst(DEFAULT) / floor
    shared = worst(SHARED) / floor
    spread = max(worst(b) / median[b, EASIEST] for b in (DEFAULT, SHARED))

    # Half the width of a median's notch in a box plot (McGill, Tukey and Larsen): two medians
    # that differ by less than the sum of their notches are not told apart by these runs.
    def notch(label):
        q1, _, q3 = quartiles[labels.index(label)]
        return 1.58 * (q3 - q1) / math.sqrt(len(runs[labels.index(label)]))

    # What the default build spends beyond starting a process at all, which is the machine's, not
    # the program's: on a machine where starting one is dear, the floor alone is most of expr's
    # time. A difference from the floor within the noise, or below the floor, is none.
    slowest = max((label for label in labels if label[0] == DEFAULT), key=median.get)
    spent = median[slowest] - floor
    noise = notch(slowest) + notch((NOTHING, ""))
    within_noise = spent <= noise

    def beyond(reference):
        spent_by_reference = median[reference, ""] - floor
        return spent / spent_by_reference if spent_by_reference > 0 else float("inf")

    to_expr = beyond(EXPR)
    to_expr_c = beyond(EXPR_C)
    if spent < 0:
        shares = (f"the default build takes a share of what expr takes that is within the noise: "
                  f"its median is {-spent:.3f} ms below that program's, which only the "
                  f"machine's noise can make it.")
    elif within_noise:
        shares = (f"the default build takes a share of what expr takes that is within the noise: "
                  f"its median is {spent:.3f} ms above that program's, where the runs' spread "
                  f"allows {noise:.3f} ms.")
    else:
        shares = (f"the default build takes {to_expr:.3f} of what expr takes in C.UTF-8, and "
                  f"{to_expr_c:.3f} of what it takes in the C locale.")
    print()
    print(textwrap.fill(
        f"Slowest input, relative to the program that does nothing: default build {default:.3f}, "
        f"shared build {shared:.3f}; at most {spread:.3f} times the easiest input. Beyond the "
        f"time of the program that does nothing, {shares}",
        width=100))
    print()
    goals = [
        # A static PIE relocates itself at start, which ASLR is worth.
        ("default build within 1.08 times doing nothing", default <= 1.08),
        ("shared build within 1.6 times doing nothing", shared <= 1.6),
        ("worst input within 1.03 times the easiest", spread <= 1.03),
        # expr as a person's terminal runs it, in C.UTF-8.
        ("default build under a tenth of expr's time in C.UTF-8, beyond doing nothing",
         within_noise or to_expr < 0.1),
    ]
    for goal, met in goals:
        print(f"- {goal}: {'met' if met else 'MISSED'}")
    return 0 if all(met for _, met in goals) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
