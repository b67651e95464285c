#include "number.hpp"

#include "input.hpp"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>

namespace multiply {
namespace {

bool is_blank(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

// Room for a sign and eleven digits, one more than any 32-bit number has. A read keeps no more:
// eleven significant digits already put a number out of range, so it drops the digits after them,
// and a number of any length fits.
constexpr std::size_t kept = 12;

Reading read(std::int32_t &n) {
  std::array<char, kept> text{};
  std::size_t length = 0;
  int next = input::peek();
  while (is_blank(next)) {
    next = input::take();
  }
  if (next == '+' || next == '-') {
    if (next == '-') {
      text[length++] = '-';
    }
    next = input::take();
  }
  const std::size_t first_digit = length;
  // The byte after the number is looked at but not used: the next read starts with it.
  for (; is_digit(next); next = input::take()) {
    // A leading zero is kept only until the next digit takes its place.
    if (length == first_digit + 1 && text[first_digit] == '0') {
      --length;
    }
    if (length < text.size()) {
      text[length++] = static_cast<char>(next);
    }
  }
  if (const int error = input::error(); error != 0) {
    return {Read::read_error, error};
  }
  const std::errc status = std::from_chars(text.data(), text.data() + length, n).ec;
  if (status == std::errc{}) {
    return {Read::number, 0};
  }
  if (status == std::errc::result_out_of_range) {
    return {Read::out_of_range, 0};
  }
  return {next == EOF ? Read::end_of_input : Read::not_whole, 0};
}

} // namespace

Reading read_number(std::int32_t &n) {
  const Reading reading = read(n);
  // Set here rather than at the end, so that a file is left right after what was used however
  // the program ends, even by a signal at its next write.
  input::settle();
  return reading;
}

} // namespace multiply
