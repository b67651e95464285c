// A Windows program of the tests': runs PROGRAM with its standard input or its standard output
// (STREAM, "input" or "output") on a pipe left non-blocking, PIPE_NOWAIT, as another Windows
// process that shares a pipe may leave it; the program gets the mode from the handle it inherits,
// as it would from that process. It keeps the program waiting on that pipe for WAIT milliseconds
// once the program has written its first bytes, and so has started:
//   - input: its standard input has no data until then; what this helper's own standard input
//     holds comes after, as it comes;
//   - output: the pipe is filled up with NUL bytes once those first bytes are read, and drained
//     only then; the program's standard input is this helper's, whole, before the wait.
// It writes to the file CPU the CPU time, in milliseconds, that the program used during the wait;
// for output, then also the milliseconds from the start of the drain to the program's next bytes.
// To its own standard output it writes what the program wrote (less the NUL bytes). Standard
// error passes through, and the exit status is the program's. Where the pipe does not behave as a
// PIPE_NOWAIT pipe, it says so and exits with 2, and writes no CPU.
//   nonblocking_pipe.exe STREAM WAIT CPU PROGRAM
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

#include "windows_child.hpp"
#include <winternl.h>

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "nonblocking_pipe: %s failed: error %lu\n", what, GetLastError());
  std::exit(2);
}

[[noreturn]] void premise(const char *what) {
  std::fprintf(stderr, "nonblocking_pipe: %s\n", what);
  std::exit(2);
}

void put(HANDLE to, const char *bytes, DWORD size) {
  for (DWORD put = 0; size > 0; bytes += put, size -= put) {
    if (WriteFile(to, bytes, size, &put, nullptr) == 0 || put == 0) {
      fail("WriteFile");
    }
  }
}

// Copies `from` into `to` until `from` ends.
void copy(HANDLE from, HANDLE to) {
  std::array<char, 4096> buffer{};
  DWORD got = 0;
  while (ReadFile(from, buffer.data(), buffer.size(), &got, nullptr) != 0 && got > 0) {
    put(to, buffer.data(), got);
  }
}

// Copies this helper's standard input into the pipe `to`, and closes it at the end.
DWORD WINAPI relay(void *to) {
  copy(GetStdHandle(STD_INPUT_HANDLE), to);
  CloseHandle(to);
  return 0;
}

// Makes the end `handle` of a pipe non-blocking, and checks that it is.
void leave_nonblocking(HANDLE handle) {
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  if (SetNamedPipeHandleState(handle, &mode, nullptr, nullptr) == 0) {
    fail("SetNamedPipeHandleState");
  }
  DWORD state = 0;
  if (GetNamedPipeHandleState(handle, &state, nullptr, nullptr, nullptr, nullptr, 0) == 0) {
    fail("GetNamedPipeHandleState");
  }
  if ((state & PIPE_NOWAIT) == 0) {
    premise("the pipe is not PIPE_NOWAIT after SetNamedPipeHandleState");
  }
}

// The CPU time that the process `id` has used so far, in units of 100 ns, as the system's list of
// processes tells it. Not GetProcessTimes: wine answers that, for another process, with the times
// of the process that asks.
ULONGLONG cpu(DWORD id) {
  std::vector<unsigned char> list(1U << 16U);
  NTSTATUS status = 0;
  ULONG size = 0;
  while ((status = NtQuerySystemInformation(SystemProcessInformation, list.data(),
                                            static_cast<ULONG>(list.size()), &size)) ==
         static_cast<NTSTATUS>(0xC0000004L)) { // STATUS_INFO_LENGTH_MISMATCH
    list.resize(std::max<std::size_t>(size, 2 * list.size()));
  }
  if (status != 0) {
    std::fprintf(stderr, "nonblocking_pipe: NtQuerySystemInformation failed: status %#lx\n",
                 static_cast<unsigned long>(status));
    std::exit(2);
  }
  for (std::size_t at = 0;;) {
    SYSTEM_PROCESS_INFORMATION process{};
    std::memcpy(&process, list.data() + at, sizeof process);
    if (reinterpret_cast<ULONG_PTR>(process.UniqueProcessId) == id) {
      return static_cast<ULONGLONG>(process.UserTime.QuadPart + process.KernelTime.QuadPart);
    }
    if (process.NextEntryOffset == 0) {
      premise("the program ended before it could be kept waiting");
    }
    at += process.NextEntryOffset;
  }
}

// The time on a clock finer than the system's timer, in milliseconds.
ULONGLONG now() {
  LARGE_INTEGER count{};
  LARGE_INTEGER frequency{};
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<ULONGLONG>(count.QuadPart) * 1000 / static_cast<ULONGLONG>(frequency.QuadPart);
}

// Whether cpu() sees the CPU time that a process uses: this helper's own, as it works for up to
// 3 s of the clock until it has used 30 ms.
void check_cpu_is_seen() {
  const ULONGLONG start = cpu(GetCurrentProcessId());
  const ULONGLONG began = GetTickCount64();
  while (cpu(GetCurrentProcessId()) - start < 30 * 10'000) {
    if (GetTickCount64() - began > 3'000) {
      premise("the system's list of processes does not show the CPU time that one uses");
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  const bool input = argc == 5 && std::strcmp(argv[1], "input") == 0;
  if (argc != 5 || (!input && std::strcmp(argv[1], "output") != 0)) {
    std::fputs("usage: nonblocking_pipe.exe input|output WAIT CPU PROGRAM\n", stderr);
    return 2;
  }
  const DWORD wait = std::strtoul(argv[2], nullptr, 10);
  check_cpu_is_seen();
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE program_in = nullptr;
  HANDLE feed = nullptr;
  HANDLE drain = nullptr;
  HANDLE program_out = nullptr;
  if (CreatePipe(&program_in, &feed, &inherit, 0) == 0 ||
      CreatePipe(&drain, &program_out, &inherit, 0) == 0) {
    fail("CreatePipe");
  }
  SetHandleInformation(feed, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(drain, HANDLE_FLAG_INHERIT, 0);
  if (input) {
    leave_nonblocking(program_in);
    // Empty, it must say so at once, rather than wait for data.
    char byte = 0;
    DWORD got = 0;
    if (ReadFile(program_in, &byte, 1, &got, nullptr) != 0 || GetLastError() != ERROR_NO_DATA) {
      premise("a read of the empty PIPE_NOWAIT pipe did not fail with ERROR_NO_DATA");
    }
  } else {
    leave_nonblocking(program_out);
  }

  PROCESS_INFORMATION process{};
  if (!windows_child::start(argv[4], program_in, program_out, process)) {
    fail("CreateProcess");
  }
  CloseHandle(program_in);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);

  std::array<char, 4096> first{};
  DWORD got = 0;
  if (ReadFile(drain, first.data(), first.size(), &got, nullptr) == 0 || got == 0) {
    premise("the program wrote nothing before it ended");
  }
  put(out, first.data(), got);

  std::size_t filled = 0;
  if (!input) {
    // Halving the size down to a byte, as a pipe may take a write whole or not at all.
    const std::array<char, 4096> nothing{};
    for (DWORD size = nothing.size(); size > 0; size /= 2) {
      DWORD sent = 0;
      while (WriteFile(program_out, nothing.data(), size, &sent, nullptr) != 0 && sent > 0) {
        filled += sent;
      }
    }
    if (filled == 0) {
      premise("the PIPE_NOWAIT pipe took no byte of filling");
    }
    copy(GetStdHandle(STD_INPUT_HANDLE), feed);
    CloseHandle(feed);
  }
  CloseHandle(program_out);

  const ULONGLONG before = cpu(process.dwProcessId);
  Sleep(wait);
  const ULONGLONG after = cpu(process.dwProcessId);
  std::string measured = std::to_string((after - before) / 10'000);

  if (input && CreateThread(nullptr, 0, relay, feed, 0, nullptr) == nullptr) {
    fail("CreateThread");
  }
  // The first read of the filling makes room for the program, whose bytes come after the rest.
  const ULONGLONG drained = now();
  std::array<char, 4096> buffer{};
  while (filled > 0) {
    if (ReadFile(drain, buffer.data(), static_cast<DWORD>(std::min(filled, buffer.size())), &got,
                 nullptr) == 0) {
      fail("ReadFile of the filling");
    }
    filled -= got;
  }
  if (!input) {
    if (ReadFile(drain, buffer.data(), buffer.size(), &got, nullptr) == 0 || got == 0) {
      premise("the program wrote nothing once the pipe had room");
    }
    measured += " " + std::to_string(now() - drained);
    put(out, buffer.data(), got);
  }
  std::FILE *file = std::fopen(argv[3], "wb");
  if (file == nullptr || std::fputs(measured.c_str(), file) < 0 || std::fclose(file) != 0) {
    fail("writing CPU");
  }
  copy(drain, out);
  DWORD status = 2;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
