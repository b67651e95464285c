#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {

// Reads the number just prompted for. On failure it says on standard error which number failed
// and why, and returns false.
bool read_number(std::int32_t &n, const char *name) {
  if (std::cin >> n) {
    return true;
  }
  // A number outside the range leaves the nearest end of the range behind; a read that found no
  // digits leaves 0.
  const char *why = "not a whole number";
  if (n == std::numeric_limits<std::int32_t>::max() ||
      n == std::numeric_limits<std::int32_t>::min()) {
    why = "outside -2147483648..2147483647";
  } else if (std::cin.eof()) {
    why = "end of input";
  }
  // After a first read that ran to the end of the input, no read has flushed the second prompt yet;
  // flushing it first keeps the prompts ahead of the message where both streams meet.
  std::cout.flush();
  std::cerr << "multiply: " << name << ": " << why << '\n';
  return false;
}

} // namespace

int main() {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::cout << "x = ";
  if (!read_number(x, "x")) {
    return EXIT_FAILURE;
  }
  std::cout << "y = ";
  if (!read_number(y, "y")) {
    return EXIT_FAILURE;
  }

  // The total wraps modulo 2^32: the additions are done in unsigned arithmetic, where wrapping is
  // defined, and converted back to two's complement. A negative y subtracts x instead.
  const auto addend = static_cast<std::uint32_t>(x);
  std::int32_t z = 0;
  // i counts the additions made so far, up to y or down to a negative y, and stops on y itself:
  // it never steps past either end of the range, not even for y = 2147483647 or -2147483648.
  for (std::int32_t i = 0; i < y; ++i) {
    z = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) + addend);
  }
  for (std::int32_t i = 0; i > y; --i) {
    z = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) - addend);
  }

  std::cout << "az eredm\xE9ny " << z;
  // Flushed here rather than at exit, so that a result that never arrived shows in the status.
  if (!std::cout.flush()) {
    std::cerr << "multiply: write error on standard output\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
