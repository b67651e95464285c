#pragma once

#include <string_view>

// The rules by which the result label's é reaches a screen: pure functions of the names that a
// platform's screen code looks up, compiled and tested on every platform.
namespace multiply::label {

// How a screen's character set can show the é: in UTF-8, as the byte 0xE9 where the set has é
// there, or else as a plain e, since writing é in each other set would take a table per set for
// one letter.
enum class Accent { utf8, byte_e9, plain_e };

// The label's bytes for one way of showing its é.
std::string_view text(Accent accent);

// How the character set `charset` shows é, whichever of its usual spellings names it: in any case,
// with or without its punctuation, as ISO-8859-2, iso88592 and ISO_8859-2 are one name, and the
// Latin sets also as latin1 to latin10.
Accent accent_of(std::string_view charset);

// The locale that the screen's programs are given: the first of the values of LC_ALL, LC_CTYPE and
// LANG that is set and not empty, or nullptr.
const char *locale_name(const char *lc_all, const char *lc_ctype, const char *lang);

// Whether the locale `name` says nothing of the screen: none at all, or the C locale, which is what
// a process gets when nothing was set up, and which nowadays means a UTF-8 screen nearly
// everywhere.
bool says_nothing(const char *name);

// The character set that a locale's name gives: language[_territory][.charset][@modifier], where a
// dot after the @ is the modifier's. Empty where the name gives none.
std::string_view charset_of(std::string_view locale);

// What a C library says of the character set of a locale that it has loaded.
enum class CLibrary {
  // The set that it loaded from the locale's files, under whatever name it loaded them by: glibc,
  // and the C libraries of macOS and the BSDs.
  loads_the_set,
  // UTF-8, of a locale of any name: musl, which loads no character set.
  says_utf8,
};

// How a screen shows é in the locale `locale`, which the C library `library` has loaded and whose
// character set it says is `codeset`. Where the C library loads the locale's set, its answer stands
// under every name that it loads the locale by, as glibc's does for hu_HU and hu_HU.L2, which are
// ISO-8859-2, and for aa_ER.ISO-IR-193, which is UTF-8. Where it says UTF-8 of every name, a set
// that the name gives decides.
Accent accent_of_locale(CLibrary library, std::string_view codeset, const char *locale);

// How a screen whose locale cannot be loaded shows é, judged by the locale's name alone: a name
// that says nothing, or names no character set, is taken as UTF-8.
Accent accent_by_name(const char *locale);

// Whether a pipe's whole name, as Windows gives it, is one through which mintty (Git Bash, MSYS2,
// Cygwin) stands in for a terminal: \msys-<16 hex digits>-pty<N>-to-master, or the same with
// cygwin. Any other pipe, an MSYS one that is not a pty among them, is another program's input.
bool is_mintty_pipe(std::wstring_view name);

} // namespace multiply::label
