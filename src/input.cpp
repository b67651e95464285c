#include "input.hpp"

#include "system.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace multiply::input {
namespace {

// What was read and not yet used is known to the byte, so that a file can be set back to it, and
// memory stays the same whatever the input holds.
constexpr std::size_t block = 4096;
std::array<char, block> buffer{};
std::size_t used = 0;
std::size_t filled = 0;
// Set once nothing more is to be read: at the end of the input, and after a failed read or seek.
bool stopped = false;
int failure = 0;

// How many of the bytes that the buffer holds, counted from its end, settle() has set a file back
// by: they are stepped over again before the next read, so that no byte is read twice.
std::size_t behind = 0;

// Reads the next block, where the input goes on, and gives its first byte as peek() does.
int refill() {
  settle();
  if (stopped) {
    return EOF;
  }
  const system::Got got = system::read(buffer.data(), buffer.size());
  used = 0;
  filled = got.bytes;
  failure = got.error;
  stopped = got.bytes == 0;
  return peek();
}

} // namespace

int peek() {
  // Through data(): the checked operator[] would call into the C++ library, which a shared build
  // would then load at every start.
  // NOLINTNEXTLINE(readability-simplify-subscript-expr)
  return used < filled ? static_cast<unsigned char>(buffer.data()[used]) : refill();
}

int take() {
  ++used;
  return peek();
}

int error() { return failure; }

void settle() {
  // The file is to stand right after the last byte used: behind where the reads left it by as many
  // bytes as they read and the program did not use.
  const std::size_t unused = filled - used;
  if (unused == behind) {
    return;
  }
  const auto move = static_cast<std::int64_t>(behind) - static_cast<std::int64_t>(unused);
  if (const int seek_error = system::seek(move); seek_error == 0) {
    behind = unused;
  } else if (behind > 0) {
    // A file that was set back and cannot be set ahead again would give bytes twice.
    failure = seek_error;
    stopped = true;
  }
}

} // namespace multiply::input
