#include "number.hpp"
#include "output.hpp"
#include "screen.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using multiply::Read;

// Writes the prompt for the number `name` and reads it. On failure it says on standard error which
// number failed and why, and returns false.
bool ask(const char *prompt, std::int32_t &n, const char *name) {
  multiply::output::write(prompt);
  // Standard output is flushed before every read, so that the prompt shows while the program waits.
  multiply::output::flush();
  const multiply::Reading reading = multiply::read_number(n);
  switch (reading.how) {
  case Read::number:
    return true;
  case Read::not_whole:
    std::fprintf(stderr, "multiply: %s: not a whole number\n", name);
    break;
  case Read::out_of_range:
    std::fprintf(stderr, "multiply: %s: outside -2147483648..2147483647\n", name);
    break;
  case Read::end_of_input:
    std::fprintf(stderr, "multiply: %s: end of input\n", name);
    break;
  case Read::read_error:
    std::fprintf(stderr, "multiply: %s: read error: %s\n", name, std::strerror(reading.error));
    break;
  }
  return false;
}

} // namespace

int main() {
  std::int32_t x = 0;
  std::int32_t y = 0;
  // A number that cannot be read ends the dialogue; standard output is closed all the same, so that
  // a failed write is told too.
  const bool read = ask("x = ", x, "x") && ask("y = ", y, "y");
  if (read) {
    // The total wraps modulo 2^32: the additions are done in unsigned arithmetic, where wrapping
    // is defined, and converted back to two's complement. A negative y subtracts x instead.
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

    constexpr std::size_t sign_and_ten_digits = 11;
    std::array<char, sign_and_ten_digits> digits{};
    const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), z).ptr;
    multiply::screen::write_label();
    multiply::output::write({digits.data(), static_cast<std::size_t>(end - digits.data())});
  }

  const int failure = multiply::output::close();
  if (failure != 0) {
    std::fprintf(stderr, "multiply: write error: %s\n", std::strerror(failure));
  }
  return read && failure == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
