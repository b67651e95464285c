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
// Set once nothing more is to be read: at the end of the input, after a failed read or seek, and
// after a byte that ends the input where it stands.
bool stopped = false;
int failure = 0;

// How far the file offset stands past the end of what the buffer holds: the bytes read after one
// that ends the input, or, below zero, what settle() set back, which is stepped over again before
// the next read, so that no byte is read twice.
std::int64_t ahead = 0;

// Reads the next block, where the input goes on, and gives its first byte as peek() does.
int refill() {
  settle();
  if (stopped) {
    return EOF;
  }
  const system::Got got = system::read(buffer.data(), buffer.size());
  used = 0;
  filled = system::before_end(buffer.data(), got.bytes);
  ahead = static_cast<std::int64_t>(got.bytes - filled);
  failure = got.error;
  stopped = got.bytes == 0 || filled != got.bytes;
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
  // The offset wanted is right after the last byte used.
  const std::int64_t wanted = -static_cast<std::int64_t>(filled - used);
  if (wanted == ahead) {
    return;
  }
  if (const int seek_error = system::seek(wanted - ahead); seek_error == 0) {
    ahead = wanted;
  } else if (ahead < 0 && failure == 0) {
    // A file that was set back and cannot be set ahead again would give bytes twice.
    failure = seek_error;
    stopped = true;
  }
}

} // namespace multiply::input
