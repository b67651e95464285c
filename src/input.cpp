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
// The bytes before one that ends the input where it stands, which is never used.
std::size_t usable = 0;
int failure = 0;
bool ended = false;

// How far the file offset stands before the end of what the buffer holds: what settle() set back,
// which is stepped over again before the next read, so that no byte is read twice.
std::size_t behind = 0;
bool can_seek = true;

// Reads the next block, where the input has not ended, and gives its first byte as peek() does.
int refill() {
  settle();
  if (usable != filled || failure != 0 || ended) {
    return EOF;
  }
  const system::Got got = system::read(buffer.data(), buffer.size());
  failure = got.error;
  ended = got.bytes == 0 && got.error == 0;
  used = 0;
  filled = got.bytes;
  usable = system::before_end(buffer.data(), filled);
  return peek();
}

} // namespace

int peek() {
  // Through data(): the checked operator[] would call into the C++ library, which a shared build
  // would then load at every start.
  // NOLINTNEXTLINE(readability-simplify-subscript-expr)
  return used < usable ? static_cast<unsigned char>(buffer.data()[used]) : refill();
}

int take() {
  ++used;
  return peek();
}

int error() { return failure; }

void settle() {
  const std::size_t unused = filled - used;
  if (!can_seek || unused == behind) {
    return;
  }
  // Back over what is unused, or, after an earlier settle, ahead over what has been used since.
  const auto move = static_cast<std::int64_t>(behind) - static_cast<std::int64_t>(unused);
  if (const int seek_error = system::seek(move); seek_error == 0) {
    behind = unused;
  } else {
    can_seek = false;
    // A file that was set back and cannot be set ahead again would give bytes twice.
    if (behind != 0) {
      failure = seek_error;
    }
  }
}

} // namespace multiply::input
