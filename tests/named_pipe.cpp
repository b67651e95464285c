// A Windows program of the tests': runs PROGRAM with its standard output on a pipe named NAME,
// "-" for an anonymous one, and writes to its own standard output what came through it. Its own
// standard input reaches the program through a Windows pipe as well, whose end the program meets
// as Windows tells it on a pipe, as an error; standard error passes through, and the exit status
// is the program's.
//   named_pipe.exe NAME PROGRAM
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

#include "windows_child.hpp"

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "named_pipe: %s failed: error %lu\n", what, GetLastError());
  std::exit(2);
}

// Copies this helper's standard input into the pipe `to`, and closes it at the end.
DWORD WINAPI relay(void *to) {
  char buffer[4096];
  DWORD got = 0;
  DWORD put = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) != 0 &&
         got > 0 && WriteFile(to, buffer, got, &put, nullptr) != 0) {
  }
  CloseHandle(to);
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fputs("usage: named_pipe.exe NAME PROGRAM\n", stderr);
    return 2;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE server = nullptr;
  HANDLE client = nullptr;
  if (std::strcmp(argv[1], "-") == 0) {
    if (CreatePipe(&server, &client, &inherit, 0) == 0) {
      fail("CreatePipe");
    }
    SetHandleInformation(server, HANDLE_FLAG_INHERIT, 0);
  } else {
    const std::string path = std::string("\\\\.\\pipe\\") + argv[1];
    server = CreateNamedPipeA(path.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                              4096, 4096, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE) {
      fail("CreateNamedPipe");
    }
    client = CreateFileA(path.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) {
      fail("CreateFile");
    }
  }

  HANDLE input = nullptr;
  HANDLE feed = nullptr;
  if (CreatePipe(&input, &feed, &inherit, 0) == 0) {
    fail("CreatePipe");
  }
  SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);

  PROCESS_INFORMATION process{};
  if (!windows_child::start(argv[2], input, client, process)) {
    fail("CreateProcess");
  }
  CloseHandle(client); // so that the pipe ends when the program does
  CloseHandle(input);
  if (CreateThread(nullptr, 0, relay, feed, 0, nullptr) == nullptr) {
    fail("CreateThread");
  }

  _setmode(_fileno(stdout), _O_BINARY);
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(server, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
    std::fwrite(buffer, 1, got, stdout);
  }
  std::fflush(stdout);
  DWORD status = 2;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
