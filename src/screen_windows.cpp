#include "screen.hpp"

#include "environment.hpp"
#include "label.hpp"
#include "output.hpp"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace multiply::screen {
namespace {

using label::Accent;

// Whether standard output is the pipe through which mintty stands in for a terminal.
bool is_mintty(HANDLE output) {
  if (GetFileType(output) != FILE_TYPE_PIPE) {
    return false;
  }
  // A mintty pipe's name is far shorter than this; for a longer one the call fails.
  constexpr std::size_t size = sizeof(FILE_NAME_INFO) + 256;
  alignas(FILE_NAME_INFO) std::array<std::byte, size> info{};
  if (GetFileInformationByHandleEx(output, FileNameInfo, info.data(),
                                   static_cast<DWORD>(info.size())) == 0) {
    return false;
  }
  DWORD bytes = 0;
  std::memcpy(&bytes, info.data() + offsetof(FILE_NAME_INFO, FileNameLength), sizeof bytes);
  constexpr std::size_t room = (size - offsetof(FILE_NAME_INFO, FileName)) / sizeof(wchar_t);
  const std::size_t length = bytes / sizeof(wchar_t);
  if (length > room) {
    return false;
  }
  std::array<wchar_t, room> name{};
  std::memcpy(name.data(), info.data() + offsetof(FILE_NAME_INFO, FileName),
              length * sizeof(wchar_t));
  return label::is_mintty_pipe(std::wstring_view(name.data(), length));
}

// How standard output shows the é where it is no console.
Accent accent(HANDLE output) {
  if (!is_mintty(output)) {
    return Accent::byte_e9;
  }
  // mintty is a UTF-8 terminal, and gives a native program no locale to load: its name alone
  // tells.
  return label::accent_by_name(environment::locale());
}

} // namespace

void write_label() {
  // A console shows bytes through its code page, and few code pages have é at 0xE9; as UTF-16
  // every console shows it.
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(output, &mode) != 0) {
    static constexpr std::wstring_view text = L"az eredm\u00E9ny ";
    DWORD written = 0;
    if (WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
        0) {
      return;
    }
  }
  output::write(label::text(accent(output)));
}

} // namespace multiply::screen
