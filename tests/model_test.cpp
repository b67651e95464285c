/*
 * Checks the program's run() against a small model of the expected prompts, result, error text and
 * exit status. Each test seeds a Source and builds up to 300 inputs from it, either well-formed
 * pairs of numbers or short runs of arbitrary bytes. check() passes each input to both model::run
 * and run and compares the two Outcomes, with the seed and the input's bytes in the trace of a
 * failure.
 */
#include "child.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace multiply_test {
namespace {

using namespace std::string_view_literals;

// What the program should do with an input, worked out independently of how it does it.
namespace model {

constexpr std::string_view blanks = " \t\n\v\f\r";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Read {
  const char *error = nullptr; // why the read failed, or nullptr
  std::int32_t value = 0;
};

// Leaves `pos` just after the last digit taken, so a second call carries on from there: on "3 4x"
// the first stops at the blank, the second at the x. A sign with nothing after it counts as end of
// input.
Read read(std::string_view in, std::size_t &pos) {
  while (pos < in.size() && blanks.find(in[pos]) != std::string_view::npos) {
    ++pos;
  }
  bool negative = false;
  if (pos < in.size() && (in[pos] == '+' || in[pos] == '-')) {
    negative = in[pos] == '-';
    ++pos;
  }
  if (pos == in.size()) {
    return {"end of input"};
  }
  if (!is_digit(in[pos])) {
    return {"not a whole number"};
  }
  // Saturates well above the range, so any number of digits fits.
  std::int64_t magnitude = 0;
  for (; pos < in.size() && is_digit(in[pos]); ++pos) {
    // Once at the cap, the next step gives at most about 1.1e13, which fits in 64 bits, and is cut
    // back to the cap, so further digits cannot bring the value back into range.
    magnitude = std::min<std::int64_t>(magnitude * 10 + (in[pos] - '0'), std::int64_t{1} << 40);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) {
    return {"outside -2147483648..2147483647"};
  }
  return {nullptr, static_cast<std::int32_t>(value)};
}

Outcome run(std::string_view in) {
  std::size_t pos = 0;
  std::string out = "x = ";
  const Read x = read(in, pos);
  if (x.error != nullptr) {
    return {out, std::string("multiply: x: ") + x.error + "\n", 1};
  }
  out += "y = ";
  const Read y = read(in, pos);
  if (y.error != nullptr) {
    return {out, std::string("multiply: y: ") + y.error + "\n", 1};
  }
  const std::int64_t exact = std::int64_t{x.value} * y.value;
  // Keeps the low 32 bits of the product: 2147483647 * 2 = 4294967294 becomes -2, and 65536 *
  // 65536 becomes 0.
  const auto z = static_cast<std::int32_t>(static_cast<std::uint32_t>(exact));
  return {out + "az eredm\xE9ny " + std::to_string(z), "", 0};
}

} // namespace model

// Raw generator output only: the standard distributions differ between libraries, and a seed
// must give the same inputs everywhere.
class Source {
public:
  explicit Source(std::uint32_t seed) : rng_(seed) {}
  // `n` must not be 0, as it is the divisor.
  std::uint32_t below(std::uint32_t n) { return bits() % n; }
  bool chance(std::uint32_t one_in) { return below(one_in) == 0; }
  template <class T, std::size_t N> T pick(const std::array<T, N> &from) { return from[below(N)]; }
  std::uint32_t bits() { return static_cast<std::uint32_t>(rng_()); }

private:
  std::mt19937 rng_;
};

std::int32_t number(Source &src) {
  static constexpr std::array<std::int32_t, 11> ends{
      INT32_MIN, INT32_MIN + 1, INT32_MIN + 2, INT32_MAX, INT32_MAX - 1, INT32_MAX - 2, 0, 1, -1, 2,
      -2};
  if (src.chance(2)) {
    return src.pick(ends);
  }
  // Numbers of every length, not just the ten-digit ones that most 32-bit values have.
  return static_cast<std::int32_t>(src.bits() >> src.below(32));
}

std::string layout_blanks(Source &src, std::size_t at_least) {
  std::string s;
  const std::size_t n = at_least + src.below(3);
  for (std::size_t k = 0; k < n; ++k) {
    s += model::blanks[src.below(model::blanks.size())];
  }
  if (src.chance(4)) {
    s += src.chance(2) ? "\r\n" : "\n";
  }
  return s;
}

std::string written(Source &src, std::int32_t n) {
  const std::string digits = std::to_string(n);
  const bool negative = n < 0;
  std::string s = negative ? "-" : src.chance(4) ? "+" : "";
  if (src.chance(4)) {
    s.append(src.below(4) + 1, '0');
  }
  // The sign is already in `s`, so the one in `digits` is skipped and the zeros fall between: -5
  // with two zeros is "-005".
  s.append(digits, negative ? 1 : 0);
  return s;
}

std::string valid_pair(Source &src) {
  static constexpr std::array<std::string_view, 6> after_y{"",    "\n", "\r\n", " 5 6 seven\n",
                                                           "abc", ".5"};
  // At least one blank parts the numbers, or 3 and 4 could read as 34. No tail starts with a
  // digit, which would lengthen y.
  return layout_blanks(src, 0) + written(src, number(src)) + layout_blanks(src, 1) +
         written(src, number(src)) + std::string(src.pick(after_y));
}

std::string random_bytes(Source &src) {
  // The sv suffix keeps the length of the literal, so the NUL and the byte after it stay in the
  // alphabet.
  static constexpr std::string_view alphabet = "0123456789+-+- \t\n\v\f\rxyzAB.,\0\xE9"sv;
  std::string s;
  const std::size_t n = src.below(16);
  for (std::size_t k = 0; k < n; ++k) {
    s += alphabet[src.below(alphabet.size())];
  }
  return s;
}

std::string shown(std::string_view bytes) {
  std::string s;
  for (const char ch : bytes) {
    static constexpr std::string_view hex = "0123456789abcdef";
    // A plain char may be negative, and would then index outside `hex`.
    const auto c = static_cast<unsigned char>(ch);
    s += "\\x";
    s += hex[c >> 4U];
    s += hex[c & 15U];
  }
  return s;
}

void check(std::uint32_t seed, const std::string &input) {
  SCOPED_TRACE("seed " + std::to_string(seed) + ", input \"" + shown(input) + "\"");
  const Outcome want = model::run(input);
  const Outcome got = run(input);
  EXPECT_EQ(got.out, want.out);
  EXPECT_EQ(got.status, want.status);
  EXPECT_EQ(got.err, want.err);
  EXPECT_EQ(got.err.empty(), want.status == 0);
}

TEST(Model, AgreesOnValidPairs) {
  const std::uint32_t seed = 20261222;
  Source src(seed);
  // Stops after the first input that fails, so the log holds one case.
  for (int k = 0; k < 300 && !HasFailure(); ++k) {
    check(seed, valid_pair(src));
  }
}

TEST(Model, AgreesOnRandomBytes) {
  const std::uint32_t seed = 20261223;
  Source src(seed);
  for (int k = 0; k < 300 && !HasFailure(); ++k) {
    check(seed, random_bytes(src));
  }
}

} // namespace
} // namespace multiply_test
