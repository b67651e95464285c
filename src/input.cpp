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
int failure = 0;
bool ended = false;

// How far the file offset stands before the end of what the buffer holds: what settle() set back,
// which is stepped over again before the next read, so that no byte is read twice.
std::size_t behind = 0;
bool can_seek = true;

bool fill() {
  settle();
  if (failure != 0 || ended) {
    return false;
  }
  const system::Got got = system::read(buffer.data(), buffer.size());
  failure = got.error;
  ended = got.bytes == 0 && got.error == 0;
  used = 0;
  filled = got.bytes;
  return got.bytes != 0;
}

} // namespace

int peek() {
  if (used == filled && !fill()) {
    return EOF;
  }
  // Through data(): the checked operator[] would call into the C++ library, which a shared build
  // would then load at every start.
  const auto byte = static_cast<unsigned char>(buffer.data()[used]);
  return system::ends_input(byte) ? EOF : byte;
}

void skip() { ++used; }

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
