#include "system.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace multiply::system {
namespace {

// The standard handles are used through the system alone: the C runtime's descriptors would read
// ahead and turn line ends in text mode, and some of its calls end the program on a handle that
// is not open rather than fail.
HANDLE in() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE out() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The errno that tells the system's error `code`, whose message the program prints.
int errno_of(DWORD code) {
  switch (code) {
  case ERROR_INVALID_HANDLE:
    return EBADF;
  case ERROR_ACCESS_DENIED:
    return EACCES;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  // A pipe whose reader has gone, told to a write: Windows says that it is being closed (no data),
  // or that it is broken, and wine that it is not connected.
  case ERROR_BROKEN_PIPE:
  case ERROR_NO_DATA:
  case ERROR_PIPE_NOT_CONNECTED:
    return EPIPE;
  case ERROR_NOT_ENOUGH_MEMORY:
  case ERROR_OUTOFMEMORY:
    return ENOMEM;
  default:
    return EIO;
  }
}

// A pipe that a process sharing it left non-blocking (PIPE_NOWAIT) answers at once while it has
// no data, or no room. Windows has no call that waits for such a pipe, and its mode is that
// process's too, not the program's to change: it is tried again after a pause that starts at 1 ms
// and doubles up to 32 ms, so that the program stays all but idle and goes on soon after the pipe
// can.
class Pause {
public:
  void operator()() {
    Sleep(next_);
    next_ = std::min<DWORD>(next_ * 2, longest);
  }

private:
  static constexpr DWORD longest = 32;
  DWORD next_ = 1;
};

// Set once a Ctrl-Z has been read: the input ends there.
bool ended = false;

// Ctrl-Z ends text on Windows, as its users expect of what they type: the `got` bytes read into
// `bytes` are cut before it, and a file is set back to it, so that the next reader meets it too.
Got before_ctrl_z(const char *bytes, DWORD got) {
  constexpr int ctrl_z = 0x1A;
  const void *end = std::memchr(bytes, ctrl_z, got);
  if (end == nullptr) {
    return {got, 0};
  }
  ended = true;
  const auto kept = static_cast<std::size_t>(static_cast<const char *>(end) - bytes);
  if (const int error = seek(static_cast<std::int64_t>(kept) - static_cast<std::int64_t>(got));
      error != 0 && error != ESPIPE) {
    return {0, error};
  }
  return {kept, 0};
}

} // namespace

Got read(char *into, std::size_t size) {
  if (ended) {
    return {0, 0};
  }
  for (Pause pause;; pause()) {
    DWORD got = 0;
    if (ReadFile(in(), into, static_cast<DWORD>(size), &got, nullptr) != 0) {
      return before_ctrl_z(into, got);
    }
    const DWORD error = GetLastError();
    // A pipe whose writer has closed it is at its end.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      return {0, 0};
    }
    // Said to a read, "no data" is a non-blocking pipe's "none yet".
    if (error != ERROR_NO_DATA) {
      return {0, errno_of(error)};
    }
  }
}

int seek(std::int64_t bytes) {
  // A pipe or a console has no position to set, and may take the call as if it had.
  if (GetFileType(in()) != FILE_TYPE_DISK) {
    return ESPIPE;
  }
  LARGE_INTEGER move{};
  static_assert(sizeof move.QuadPart == sizeof bytes, "a file offset of 64 bits");
  move.QuadPart = bytes;
  return SetFilePointerEx(in(), move, nullptr, FILE_CURRENT) != 0 ? 0 : errno_of(GetLastError());
}

int write(std::string_view bytes) {
  for (Pause pause; !bytes.empty();) {
    DWORD sent = 0;
    if (WriteFile(out(), bytes.data(), static_cast<DWORD>(bytes.size()), &sent, nullptr) == 0) {
      return errno_of(GetLastError());
    }
    if (sent > 0) {
      bytes = {bytes.data() + sent, bytes.size() - sent};
    } else if (GetFileType(out()) == FILE_TYPE_PIPE) {
      pause(); // a non-blocking pipe with no room yet
    } else {
      return ENOSPC; // a device that takes nothing and says nothing is full
    }
  }
  return 0;
}

int close_output() {
  // Standard error may be the same handle, as on a console, and still has to tell of a failure.
  if (out() == GetStdHandle(STD_ERROR_HANDLE)) {
    return 0;
  }
  return CloseHandle(out()) != 0 ? 0 : errno_of(GetLastError());
}

} // namespace multiply::system
