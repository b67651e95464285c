// A Windows program of the tests', run where it has a console: runs PROGRAM on that console with
// the code page 437 that a US Windows gives one, its standard input the file INPUT, and then
// writes to the file TEXT, in UTF-8, what the console shows: its rows up to the cursor, each
// without the blanks that end it, joined by line feeds. With output FILE, the program's standard
// output is that file, made anew, and only its standard error is the console; with error FILE, its
// standard error is the file, and only its standard output the console. The exit status is the
// program's.
//   console.exe INPUT TEXT PROGRAM [output|error FILE]
//
// The program's C runtime is handed its standard output in binary mode, so that bytes written
// there reach the console as they are, through its code page, as Windows' own msvcrt.dll writes
// them; wine's C runtime would otherwise make text of them itself, and so hide how the program
// writes to a console.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "console: %s failed: error %lu\n", what, GetLastError());
  std::exit(2);
}

std::string utf8(const std::wstring &text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

// The C runtime's table of the descriptors that a child inherits, as STARTUPINFO carries it: their
// number, a byte of flags each, then a handle each.
constexpr unsigned char open = 0x01, device = 0x40, text = 0x80;
struct Inherited {
  static constexpr unsigned count = 3;
  std::array<unsigned char, sizeof(unsigned) + count *(1 + sizeof(HANDLE))> bytes{};

  Inherited(const std::array<unsigned char, count> &flags,
            const std::array<HANDLE, count> &handles) {
    std::memcpy(bytes.data(), &count, sizeof count);
    std::memcpy(bytes.data() + sizeof count, flags.data(), count);
    std::memcpy(bytes.data() + sizeof count + count, handles.data(), count * sizeof(HANDLE));
  }
};

} // namespace

int main(int argc, char **argv) {
  const bool output_to_file = argc == 6 && std::strcmp(argv[4], "output") == 0;
  const bool error_to_file = argc == 6 && std::strcmp(argv[4], "error") == 0;
  if (argc != 4 && !output_to_file && !error_to_file) {
    std::fputs("usage: console.exe INPUT TEXT PROGRAM [output|error FILE]\n", stderr);
    return 2;
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE screen =
      CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherit, OPEN_EXISTING, 0, nullptr);
  if (screen == INVALID_HANDLE_VALUE) {
    fail("CreateFile CONOUT$");
  }
  if (SetConsoleOutputCP(437) == 0) {
    fail("SetConsoleOutputCP");
  }
  HANDLE input =
      CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, &inherit, OPEN_EXISTING, 0, nullptr);
  if (input == INVALID_HANDLE_VALUE) {
    fail("CreateFile INPUT");
  }

  HANDLE redirected = nullptr;
  if (argc == 6) {
    redirected =
        CreateFileA(argv[5], GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (redirected == INVALID_HANDLE_VALUE) {
      fail("CreateFile FILE");
    }
  }
  HANDLE output = output_to_file ? redirected : screen;
  HANDLE error = error_to_file ? redirected : screen;
  const unsigned char output_flags = output_to_file ? open : open | device;
  const unsigned char error_flags = error_to_file ? open | text : open | device | text;

  Inherited table({open | text, output_flags, error_flags}, {input, output, error});
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  startup.cbReserved2 = static_cast<WORD>(table.bytes.size());
  startup.lpReserved2 = table.bytes.data();
  std::string command = std::string("\"") + argv[3] + "\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == 0) {
    fail("CreateProcess");
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  if (redirected != nullptr) {
    CloseHandle(redirected);
  }

  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) {
    fail("GetConsoleScreenBufferInfo");
  }
  std::string shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring cells(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD got = 0;
    if (ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()),
                                    COORD{0, row}, &got) == 0) {
      fail("ReadConsoleOutputCharacter");
    }
    cells.resize(got);
    cells.erase(cells.find_last_not_of(L' ') + 1);
    shown += (row > 0 ? "\n" : "") + utf8(cells);
  }
  std::FILE *file = std::fopen(argv[2], "wb");
  if (file == nullptr || std::fwrite(shown.data(), 1, shown.size(), file) != shown.size() ||
      std::fclose(file) != 0) {
    fail("writing TEXT");
  }
  return static_cast<int>(status);
}
