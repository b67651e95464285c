#include "label.hpp"

#include <algorithm>
#include <array>
#include <cstring>

// Nothing here may throw or fail an assertion of the C++ library: that alone would make a shared
// build load the C++ runtime.
namespace multiply::label {

std::string_view text(Accent accent) {
  switch (accent) {
  case Accent::utf8:
    return "az eredm\xC3\xA9ny ";
  case Accent::plain_e:
    return "az eredmeny ";
  case Accent::byte_e9:
    break;
  }
  return "az eredm\xE9ny ";
}

namespace {

bool is_letter(char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }
bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// Whether `charset` is `name` (lower case, letters and digits alone) in one of its usual spellings:
// in any case and with any punctuation, so that ISO-8859-2, iso88592 and ISO_8859-2 are one name.
bool spelt(std::string_view charset, const char *name) {
  const char *next = name;
  for (const char byte : charset) {
    if (!is_letter(byte) && !is_digit(byte)) {
      continue;
    }
    const char lower = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    if (*next == '\0' || *next != lower) {
      return false;
    }
    ++next;
  }
  return *next == '\0';
}

} // namespace

Accent accent_of(std::string_view charset) {
  if (spelt(charset, "utf8")) {
    return Accent::utf8;
  }
  // Every character set of the C library's whose byte 0xE9 is é, under the name its charmap gives
  // and, for the Windows code pages and the Latin sets, under their other usual names.
  constexpr std::array<const char *, 45> with_e9{
      "cp1250",      "cp1252",          "cp1254",      "cp1256",      "cp1257",      "cp1258",
      "windows1250", "windows1252",     "windows1254", "windows1256", "windows1257", "windows1258",
      "iso88591",    "iso88592",        "iso88593",    "iso88594",    "iso88599",    "iso885910",
      "iso885913",   "iso885914",       "iso885915",   "iso885916",   "latin1",      "latin2",
      "latin3",      "latin4",          "latin5",      "latin6",      "latin7",      "latin8",
      "latin9",      "latin10",         "iso88599e",   "isoir197",    "isoir209",    "csn369103",
      "decmcs",      "georgianacademy", "georgianps",  "ibm922",      "ibm1004",     "ibm1129",
      "ibm1163",     "winsami2",        "viscii"};
  return std::any_of(with_e9.begin(), with_e9.end(),
                     [charset](const char *name) { return spelt(charset, name); })
             ? Accent::byte_e9
             : Accent::plain_e;
}

const char *locale_name(const char *lc_all, const char *lc_ctype, const char *lang) {
  const std::array<const char *, 3> values{lc_all, lc_ctype, lang};
  const auto *set = std::find_if(values.begin(), values.end(), [](const char *value) {
    return value != nullptr && *value != '\0';
  });
  return set != values.end() ? *set : nullptr;
}

bool says_nothing(const char *name) {
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

std::string_view charset_of(std::string_view locale) {
  const std::size_t modifier = std::min(locale.find('@'), locale.size());
  const std::size_t dot = locale.find('.');
  if (dot >= modifier) {
    return {};
  }
  return {locale.data() + dot + 1, modifier - dot - 1};
}

Accent accent_of_locale(CLibrary library, std::string_view codeset, const char *locale) {
  const Accent loaded = accent_of(codeset);
  const std::string_view named = charset_of(locale != nullptr ? locale : "");
  return library == CLibrary::says_utf8 && loaded == Accent::utf8 && !named.empty()
             ? accent_of(named)
             : loaded;
}

// As in a locale of which a C library says UTF-8 whatever its name: no name, C and POSIX give no
// character set.
Accent accent_by_name(const char *locale) {
  return accent_of_locale(CLibrary::says_utf8, "UTF-8", locale);
}

bool is_mintty_pipe(std::wstring_view name) {
  // Walked with pointers alone: the view's checked members would call into the C++ library.
  const wchar_t *next = name.data();
  const wchar_t *const end = next + name.size();
  const auto take = [&](std::wstring_view word) {
    const bool there = static_cast<std::size_t>(end - next) >= word.size() &&
                       std::equal(word.begin(), word.end(), next);
    next += there ? word.size() : 0;
    return there;
  };
  const auto take_while = [&](auto is_wanted) {
    const wchar_t *const start = next;
    next = std::find_if_not(next, end, is_wanted);
    return static_cast<std::size_t>(next - start);
  };
  const auto is_decimal = [](wchar_t wide) { return wide >= L'0' && wide <= L'9'; };
  const auto is_hex = [&](wchar_t wide) {
    return is_decimal(wide) || (wide >= L'a' && wide <= L'f') || (wide >= L'A' && wide <= L'F');
  };
  // The installation's key, as mintty writes it.
  constexpr std::size_t key_digits = 16;
  return (take(L"\\msys-") || take(L"\\cygwin-")) && take_while(is_hex) == key_digits &&
         take(L"-pty") && take_while(is_decimal) > 0 && take(L"-to-master") && next == end;
}

} // namespace multiply::label
