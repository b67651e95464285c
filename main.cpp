#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <algorithm>
#include <clocale>
#include <langinfo.h>
#include <string_view>
#include <unistd.h>
#endif

namespace {

bool is_blank(int byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }
bool is_digit(int byte) { return byte >= '0' && byte <= '9'; }

// Room for a sign and eleven digits, one more than any 32-bit number has. A read keeps no more:
// eleven significant digits already put a number out of range, so it drops the digits after them,
// and a number of any length fits.
constexpr std::size_t longest = 12;

// errno of the first write to standard output that failed, or 0. The stream's error indicator stays
// set after a failure, but errno by the end of the run may tell of something else.
int write_failure = 0;

void note_write_failure() {
  if (write_failure == 0) {
    write_failure = errno != 0 ? errno : EIO;
  }
}

void flush_output() {
  errno = 0; // what is left in it tells of an earlier call, not of this flush
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    note_write_failure();
  }
}

// Reads the number just prompted for: blanks, an optional sign and the digits, leaving the
// character after them unread. On failure it says on standard error which number failed and why,
// and returns false.
bool read_number(std::int32_t &n, const char *name) {
  // Standard output is flushed before every read, so that the prompt shows while the program waits.
  flush_output();
  std::array<char, longest> text{};
  std::size_t length = 0;
  int next = std::getc(stdin);
  while (is_blank(next)) {
    next = std::getc(stdin);
  }
  if (next == '+' || next == '-') {
    if (next == '-') {
      text[length++] = '-';
    }
    next = std::getc(stdin);
  }
  const std::size_t first_digit = length;
  for (; is_digit(next); next = std::getc(stdin)) {
    // A leading zero is kept only until the next digit takes its place.
    if (length == first_digit + 1 && text[first_digit] == '0') {
      --length;
    }
    if (length < text.size()) {
      text[length++] = static_cast<char>(next);
    }
  }
  if (std::ferror(stdin) != 0) {
    std::fprintf(stderr, "multiply: %s: read error: %s\n", name, std::strerror(errno));
    return false;
  }
  std::ungetc(next, stdin);
  const std::errc status = std::from_chars(text.data(), text.data() + length, n).ec;
  if (status == std::errc{}) {
    return true;
  }
  const char *why = status == std::errc::result_out_of_range ? "outside -2147483648..2147483647"
                    : next == EOF                            ? "end of input"
                                                             : "not a whole number";
  std::fprintf(stderr, "multiply: %s: %s\n", name, why);
  return false;
}

#ifndef _WIN32
// Whether a character set's name is UTF-8 in one of its usual spellings, in any case.
bool is_utf8(std::string_view codeset) {
  const auto same = [](char byte, char lower) {
    return (byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte) == lower;
  };
  const auto spelt = [&](std::string_view form) {
    return std::equal(codeset.begin(), codeset.end(), form.begin(), form.end(), same);
  };
  return spelt("utf-8") || spelt("utf8");
}

// Whether the terminal on standard output shows UTF-8, as far as its locale tells: the first of
// LC_ALL, LC_CTYPE and LANG that is set and not empty.
bool terminal_shows_utf8() {
  const char *name = nullptr;
  for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') {
      break;
    }
    name = nullptr;
  }
  // The C locale is what a process gets when nothing was set up, and says nothing about the
  // terminal, which nowadays is UTF-8 nearly everywhere.
  if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
    return true;
  }
  // setlocale reads the same variables in the same order.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return is_utf8(nl_langinfo(CODESET));
  }
  // A locale that is not installed, or whose files a static program cannot use, still names its
  // character set: language[_territory][.codeset][@modifier]. One that names none is taken as
  // UTF-8.
  // Nothing here may throw: that alone would make a shared build load the C++ runtime.
  const char *dot = std::strchr(name, '.');
  if (dot == nullptr) {
    return true;
  }
  const std::string_view codeset(dot + 1, std::strcspn(dot + 1, "@"));
  return codeset.empty() || is_utf8(codeset);
}
#endif

// Writes the result label. Pipes and files get its é as the single byte 0xE9, which the programs
// reading them rely on; a terminal that would not show that byte gets the é in a form it shows.
void write_label() {
#ifdef _WIN32
  // A console shows bytes through its code page, and few code pages have é at 0xE9; as UTF-16
  // every console shows it.
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode) != 0) {
    static constexpr wchar_t label[] = L"az eredm\u00E9ny ";
    DWORD written = 0;
    flush_output(); // what stdout holds comes first
    if (WriteConsoleW(console, label, static_cast<DWORD>(std::size(label) - 1), &written,
                      nullptr) != 0) {
      return;
    }
  }
#else
  // The locale is looked at only here, and only for the terminal's character set.
  if (isatty(STDOUT_FILENO) != 0 && terminal_shows_utf8()) {
    std::fputs("az eredm\xC3\xA9ny ", stdout);
    return;
  }
#endif
  std::fputs("az eredm\xE9ny ", stdout);
}

} // namespace

int main() {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::fputs("x = ", stdout);
  if (!read_number(x, "x")) {
    return EXIT_FAILURE;
  }
  std::fputs("y = ", stdout);
  if (!read_number(y, "y")) {
    return EXIT_FAILURE;
  }

  // The total wraps modulo 2^32: the additions are done in unsigned arithmetic, where wrapping is
  // defined, and converted back to two's complement. A negative y subtracts x instead.
  const auto addend = static_cast<std::uint32_t>(x);
  std::int32_t z = 0;
  // i counts the additions made so far, up to y or down to a negative y, and stops on y itself:
  // it never steps past either end of the range, not even for y = 2147483647 or -2147483648.
  for (std::int32_t i = 0; i < y; ++i) {
    z = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) + addend);
  }
  for (std::int32_t i = 0; i > y; --i) {
    z = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) - addend);
  }

  std::array<char, longest> digits{};
  const char *end = std::to_chars(digits.data(), digits.data() + digits.size(), z).ptr;
  write_label();
  std::fwrite(digits.data(), 1, static_cast<std::size_t>(end - digits.data()), stdout);
  // Flushed and closed here rather than at exit, so that a result that never arrived shows in the
  // status: NFS and disk quotas may report a failed write only when the file is closed.
  flush_output();
  errno = 0;
  if (std::fclose(stdout) != 0) {
    note_write_failure();
  }
  if (write_failure != 0) {
    std::fprintf(stderr, "multiply: write error: %s\n", std::strerror(write_failure));
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
