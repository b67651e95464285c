#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <clocale>
#include <langinfo.h>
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

// How a screen's character set can show the label's é: in UTF-8, as the byte 0xE9 where the set
// has é there, or else as a plain e, since writing é in each other set would take a table per set
// for one letter.
enum class Accent { utf8, byte_e9, plain_e };

// Nothing from here to the label may throw or fail an assertion of the C++ library: that alone
// would make a shared build load the C++ runtime.
Accent accent_of(std::string_view codeset) {
  // Whether the character set is `name` in one of its usual spellings: in any case, with or
  // without its dashes and underscores, as ISO-8859-2, iso88592 and ISO_8859-2 are one name.
  const auto spelt = [codeset](std::string_view name) {
    const auto *next = name.begin();
    for (const char byte : codeset) {
      if (byte == '-' || byte == '_') {
        continue;
      }
      const char lower = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
      if (next == name.end() || *next != lower) {
        return false;
      }
      ++next;
    }
    return next == name.end();
  };
  if (spelt("utf8")) {
    return Accent::utf8;
  }
  // The ISO-8859 Latin sets and the Windows code pages whose é is 0xE9.
  constexpr std::array<std::string_view, 20> latin{
      "iso88591",    "iso88592",    "iso88593",    "iso88594",    "iso88599",
      "iso885910",   "iso885913",   "iso885914",   "iso885915",   "iso885916",
      "cp1250",      "cp1252",      "cp1254",      "cp1257",      "cp1258",
      "windows1250", "windows1252", "windows1254", "windows1257", "windows1258"};
  return std::any_of(latin.begin(), latin.end(), spelt) ? Accent::byte_e9 : Accent::plain_e;
}

// The locale that the screen's programs are given: the first of LC_ALL, LC_CTYPE and LANG that is
// set and not empty, or nullptr.
const char *locale_name() {
  for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char *name = std::getenv(variable);
    if (name != nullptr && *name != '\0') {
      return name;
    }
  }
  return nullptr;
}

// The C locale is what a process gets when nothing was set up, and says nothing about the screen,
// which nowadays is UTF-8 nearly everywhere.
bool says_nothing(const char *name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// A locale that cannot be loaded still names its character set:
// language[_territory][.codeset][@modifier], where a dot after the @ is the modifier's. One that
// names none is taken as UTF-8.
Accent accent_by_name(const char *name) {
  const std::string_view before_modifier(name, std::strcspn(name, "@"));
  const std::size_t dot = before_modifier.find('.');
  if (dot == std::string_view::npos || dot + 1 == before_modifier.size()) {
    return Accent::utf8;
  }
  return accent_of(std::string_view(name + dot + 1, before_modifier.size() - dot - 1));
}

#ifdef _WIN32
// Whether standard output is the pipe through which mintty (Git Bash, MSYS2, Cygwin) stands in for
// a terminal: \msys-<16 hex digits>-pty<N>-to-master, or the same with cygwin. Any other pipe,
// an MSYS one that is not a pty among them, is another program's input.
bool is_mintty(HANDLE output) {
  if (GetFileType(output) != FILE_TYPE_PIPE) {
    return false;
  }
  // A mintty pipe's name is far shorter than this; for a longer one the call fails.
  alignas(FILE_NAME_INFO) std::array<std::byte, sizeof(FILE_NAME_INFO) + 256> info{};
  if (GetFileInformationByHandleEx(output, FileNameInfo, info.data(),
                                   static_cast<DWORD>(info.size())) == 0) {
    return false;
  }
  DWORD bytes = 0;
  std::memcpy(&bytes, info.data() + offsetof(FILE_NAME_INFO, FileNameLength), sizeof bytes);
  std::array<wchar_t, 128> name{};
  const std::size_t length = std::min<std::size_t>(bytes / sizeof(wchar_t), name.size());
  std::memcpy(name.data(), info.data() + offsetof(FILE_NAME_INFO, FileName),
              length * sizeof(wchar_t));
  std::wstring_view rest(name.data(), length);
  const auto take = [&](std::wstring_view word) {
    const bool there = rest.starts_with(word);
    rest.remove_prefix(there ? word.size() : 0);
    return there;
  };
  const auto take_while = [&](auto is_wanted) {
    std::size_t count = 0;
    while (count < rest.size() && is_wanted(rest[count])) {
      ++count;
    }
    rest.remove_prefix(count);
    return count;
  };
  const auto is_decimal = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
  const auto is_hex = [&](wchar_t c) {
    return is_decimal(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
  };
  return (take(L"\\msys-") || take(L"\\cygwin-")) && take_while(is_hex) == 16 && take(L"-pty") &&
         take_while(is_decimal) > 0 && take(L"-to-master") && rest.empty();
}
#endif

// How the screen on standard output shows the é, or byte_e9 where standard output is no screen:
// the programs that read pipes and files rely on the byte 0xE9.
Accent screen_accent() {
#ifdef _WIN32
  // mintty is a UTF-8 terminal, and gives a native program no locale to load: its name alone
  // tells.
  if (!is_mintty(GetStdHandle(STD_OUTPUT_HANDLE))) {
    return Accent::byte_e9;
  }
  const char *name = locale_name();
  return says_nothing(name) ? Accent::utf8 : accent_by_name(name);
#else
  if (isatty(STDOUT_FILENO) == 0) {
    return Accent::byte_e9;
  }
  const char *name = locale_name();
  if (says_nothing(name)) {
    return Accent::utf8;
  }
  // setlocale reads the same variables in the same order. A locale that is not installed, or
  // whose files a static program cannot use, is judged by its name.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return accent_of(nl_langinfo(CODESET));
  }
  return accent_by_name(name);
#endif
}

// Writes the result label. Pipes and files get its é as the single byte 0xE9, which the programs
// reading them rely on; a screen that would not show that byte gets the é in a form it shows.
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
#endif
  // The locale is looked at only here, and only for the screen's character set.
  switch (screen_accent()) {
  case Accent::utf8:
    std::fputs("az eredm\xC3\xA9ny ", stdout);
    break;
  case Accent::byte_e9:
    std::fputs("az eredm\xE9ny ", stdout);
    break;
  case Accent::plain_e:
    std::fputs("az eredmeny ", stdout);
    break;
  }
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
