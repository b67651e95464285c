#pragma once
// What the tests' Windows helpers share: starting the program on handles of theirs.
#include <string>
#include <windows.h>

namespace windows_child {

// This helper's standard handle `which`, made inheritable so that the program gets it.
inline HANDLE inheritable(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return handle;
}

// Starts `program` with `input` and `output` for its standard input and output, and this helper's
// standard error. Returns false, with GetLastError() telling why, where it cannot.
inline bool start(const char *program, HANDLE input, HANDLE output, PROCESS_INFORMATION &process) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = inheritable(STD_ERROR_HANDLE);
  std::string command = std::string("\"") + program + "\"";
  return CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process) != 0;
}

} // namespace windows_child
