#include "system.hpp"

#include <cerrno>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>

namespace multiply::system {

// A file read past 2 GiB through a 32-bit offset would fail to seek after the kernel has moved it.
static_assert(sizeof(off_t) == sizeof(std::int64_t),
              "the build must give this platform 64-bit file offsets");

namespace {

// Whether a call on `descriptor` that failed with errno should be made again: after a signal, and
// where a descriptor shared with another process was left non-blocking, once it is ready for
// `event`, as a blocking one would have waited.
bool again(int descriptor, short event) {
  if (errno == EINTR) {
    return true;
  }
  if (errno != EAGAIN) {
    return false;
  }
  pollfd ready{descriptor, event, 0};
  while (::poll(&ready, 1, -1) == -1) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

} // namespace

Got read(char *into, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, into, size);
    if (got >= 0) {
      return {static_cast<std::size_t>(got), 0};
    }
    if (!again(STDIN_FILENO, POLLIN)) {
      return {0, errno};
    }
  }
}

int seek(std::int64_t bytes) {
  return ::lseek(STDIN_FILENO, static_cast<off_t>(bytes), SEEK_CUR) != -1 ? 0 : errno;
}

int write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (sent > 0) {
      // Not remove_prefix, whose check would call into the C++ library.
      bytes = {bytes.data() + static_cast<std::size_t>(sent),
               bytes.size() - static_cast<std::size_t>(sent)};
    } else if (sent == 0) {
      return ENOSPC; // a device that takes nothing and says nothing is full
    } else if (!again(STDOUT_FILENO, POLLOUT)) {
      return errno;
    }
  }
  return 0;
}

int close_output() { return ::close(STDOUT_FILENO) == 0 ? 0 : errno; }

} // namespace multiply::system
