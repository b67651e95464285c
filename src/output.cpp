#include "output.hpp"

#include "system.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace multiply::output {
namespace {

// Room for all that the program writes between two flushes: a prompt, or the label and a product.
constexpr std::size_t room = 64;
std::array<char, room> buffer{};
std::size_t held = 0;

// errno of the first write that failed, or 0: later failures often follow from it and would tell
// less.
int first_failure = 0;

void send(std::string_view bytes) {
  // Nothing more is sent after a failure, so that what arrived is the output's beginning, with no
  // gap in it.
  if (first_failure == 0 && !bytes.empty()) {
    first_failure = system::write(bytes);
  }
}

} // namespace

void write(std::string_view bytes) {
  // A piece that does not fit is sent in parts: what is written reaches the output whole, in order.
  while (!bytes.empty()) {
    if (held == buffer.size()) {
      flush();
    }
    const std::size_t part = std::min(bytes.size(), buffer.size() - held);
    std::memcpy(buffer.data() + held, bytes.data(), part);
    held += part;
    // Not remove_prefix, whose check would call into the C++ library.
    bytes = {bytes.data() + part, bytes.size() - part};
  }
}

void flush() {
  send({buffer.data(), held});
  held = 0;
}

int close() {
  flush();
  // Closed here rather than at exit, so that a result that never arrived shows in the status: NFS
  // and disk quotas may report a failed write only when the file is closed.
  const int closed = system::close_output();
  if (first_failure == 0) {
    first_failure = closed;
  }
  // Closed, the output is as it was at the start, with no failure kept: each test of these rules
  // starts where a run does.
  return std::exchange(first_failure, 0);
}

} // namespace multiply::output
