#include "system.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace multiply::system {
namespace {

// A descriptor shared with another process may have been left non-blocking; the program then waits
// for it as a blocking one would make it wait.
bool wait_for(int descriptor, short event) {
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
    if (errno == EAGAIN ? !wait_for(STDIN_FILENO, POLLIN) : errno != EINTR) {
      return {0, errno};
    }
  }
}

int seek(std::int64_t bytes) {
  return ::lseek(STDIN_FILENO, static_cast<off_t>(bytes), SEEK_CUR) != -1 ? 0 : errno;
}

// No byte ends the input: only the end of the file or the terminal's end of input does.
std::size_t before_end(const char * /*bytes*/, std::size_t size) { return size; }

int write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (sent > 0) {
      // Not remove_prefix, whose check would call into the C++ library.
      bytes = {bytes.data() + static_cast<std::size_t>(sent),
               bytes.size() - static_cast<std::size_t>(sent)};
    } else if (sent == 0) {
      return ENOSPC; // a device that takes nothing and says nothing is full
    } else if (errno == EAGAIN ? !wait_for(STDOUT_FILENO, POLLOUT) : errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int close_output() { return ::close(STDOUT_FILENO) == 0 ? 0 : errno; }

} // namespace multiply::system
