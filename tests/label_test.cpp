// The label's rules, as pure functions, on the machine that builds them.
#include "label.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace multiply::label {

std::ostream &operator<<(std::ostream &os, Accent accent) {
  switch (accent) {
  case Accent::utf8:
    return os << "utf8";
  case Accent::byte_e9:
    return os << "byte_e9";
  case Accent::plain_e:
    return os << "plain_e";
  }
  return os << "?";
}

} // namespace multiply::label

namespace {

using multiply::label::Accent;
using multiply::label::CLibrary;
namespace label = multiply::label;

TEST(LabelText, ForEachAccent) {
  EXPECT_EQ(label::text(Accent::byte_e9), "az eredm\xE9ny ");
  EXPECT_EQ(label::text(Accent::utf8), "az eredm\xC3\xA9ny ");
  EXPECT_EQ(label::text(Accent::plain_e), "az eredmeny ");
}

TEST(LocaleName, IsTheFirstSetAndNotEmptyOfLcAllLcCtypeAndLang) {
  struct Case {
    const char *lc_all, *lc_ctype, *lang, *name;
  };
  for (const Case c : std::array<Case, 7>{{{"a", "b", "c", "a"},
                                           {nullptr, "b", "c", "b"},
                                           {nullptr, nullptr, "c", "c"},
                                           {"", "b", "c", "b"},
                                           {"", "", "c", "c"},
                                           {"", "", "", nullptr},
                                           {nullptr, nullptr, nullptr, nullptr}}}) {
    const char *got = label::locale_name(c.lc_all, c.lc_ctype, c.lang);
    EXPECT_STREQ(got, c.name) << (c.lc_all != nullptr ? c.lc_all : "unset") << " "
                              << (c.lc_ctype != nullptr ? c.lc_ctype : "unset") << " "
                              << (c.lang != nullptr ? c.lang : "unset");
  }
}

struct NameCase {
  const char *locale;
  std::string_view charset; // what the name gives
  Accent accent;            // how a screen in a locale of that name, not loaded, shows é
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.locale; }

class LocaleNames : public testing::TestWithParam<NameCase> {};

TEST_P(LocaleNames, GiveTheirCharacterSet) {
  const NameCase &c = GetParam();
  EXPECT_EQ(label::charset_of(c.locale), c.charset);
  EXPECT_EQ(label::accent_by_name(c.locale), c.accent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    testing::Values(NameCase{"hu_HU.ISO-8859-2", "ISO-8859-2", Accent::byte_e9},
                    NameCase{"hu_HU.UTF-8", "UTF-8", Accent::utf8},
                    NameCase{"en_US.utf8", "utf8", Accent::utf8},
                    NameCase{"de_DE.ISO-8859-15@euro", "ISO-8859-15", Accent::byte_e9},
                    NameCase{"xx_XX@euro.ISO-8859-2", "", Accent::utf8},
                    NameCase{"sr_RS.UTF-8@latin", "UTF-8", Accent::utf8},
                    NameCase{"sr_RS@latin", "", Accent::utf8},
                    NameCase{"xx_XX.latin2", "latin2", Accent::byte_e9},
                    NameCase{"ru_RU.KOI8-R", "KOI8-R", Accent::plain_e},
                    NameCase{"ja_JP.eucJP", "eucJP", Accent::plain_e},
                    NameCase{"xx_XX.", "", Accent::utf8}, NameCase{"xx_XX", "", Accent::utf8},
                    NameCase{"UTF-8", "", Accent::utf8},
                    NameCase{".CP1250", "CP1250", Accent::byte_e9},
                    NameCase{"xx.a.b", "a.b", Accent::plain_e}, NameCase{"C", "", Accent::utf8},
                    NameCase{"POSIX", "", Accent::utf8},
                    NameCase{"C.UTF-8", "UTF-8", Accent::utf8}));

// A locale that a C library has loaded. Where the C library loads the locale's own set, as glibc
// does, its answer stands under every name; where it says UTF-8 of every name, as musl does of
// every locale but C, a set that the name gives decides.
struct LoadedCase {
  CLibrary library;
  const char *codeset; // what the C library says
  const char *locale;
  Accent accent;
};

void PrintTo(const LoadedCase &c, std::ostream *os) {
  *os << (c.library == CLibrary::loads_the_set ? "loads_the_set " : "says_utf8 ") << c.codeset
      << " " << c.locale;
}

class LoadedLocales : public testing::TestWithParam<LoadedCase> {};

TEST_P(LoadedLocales, AreJudgedByTheSetLoadedOrElseByTheName) {
  const LoadedCase &c = GetParam();
  EXPECT_EQ(label::accent_of_locale(c.library, c.codeset, c.locale), c.accent);
}

constexpr CLibrary glibc = CLibrary::loads_the_set;
constexpr CLibrary musl = CLibrary::says_utf8;

INSTANTIATE_TEST_SUITE_P(
    Table, LoadedLocales,
    testing::Values(LoadedCase{glibc, "ISO-8859-2", "hu_HU", Accent::byte_e9},
                    LoadedCase{glibc, "KOI8-R", "ru_RU", Accent::plain_e},
                    LoadedCase{glibc, "UTF-8", "hu_HU", Accent::utf8},
                    LoadedCase{glibc, "UTF-8", "en_US.utf8", Accent::utf8},
                    LoadedCase{glibc, "ANSI_X3.4-1968", "C.UTF-8", Accent::plain_e},
                    // Names by another name of the set, which glibc loads and the rule need not
                    // know: from the set's charmap, and glibc's own names of UTF-8.
                    LoadedCase{glibc, "ISO-8859-2", "hu_HU.L2", Accent::byte_e9},
                    LoadedCase{glibc, "ISO-8859-1", "fr_FR.IBM819", Accent::byte_e9},
                    LoadedCase{glibc, "ISO-8859-9", "tr_TR.L5", Accent::byte_e9},
                    LoadedCase{glibc, "KOI8-R", "ru_RU.CP878", Accent::plain_e},
                    LoadedCase{glibc, "UTF-8", "aa_ER.ISO-IR-193", Accent::utf8},
                    LoadedCase{glibc, "UTF-8", "vi_VN.OSF05010001", Accent::utf8},
                    LoadedCase{glibc, "ISO-8859-2", "xx_XX@euro.UTF-8", Accent::byte_e9},
                    LoadedCase{musl, "UTF-8", "hu_HU.ISO-8859-2", Accent::byte_e9},
                    LoadedCase{musl, "UTF-8", "de_DE.ISO-8859-15@euro", Accent::byte_e9},
                    LoadedCase{musl, "UTF-8", "fr_FR.CP1252", Accent::byte_e9},
                    LoadedCase{musl, "UTF-8", "ru_RU.KOI8-R", Accent::plain_e},
                    LoadedCase{musl, "UTF-8", "ja_JP.EUC-JP", Accent::plain_e},
                    LoadedCase{musl, "UTF-8", "hu_HU", Accent::utf8},
                    LoadedCase{musl, "UTF-8", "en_US.utf8", Accent::utf8},
                    LoadedCase{musl, "UTF-8", "xx_XX@euro.ISO-8859-2", Accent::utf8},
                    // A set that the rule does not know gets the e that every screen shows.
                    LoadedCase{musl, "UTF-8", "aa_ER.ISO-IR-193", Accent::plain_e}));

// The lines that a command prints, or nothing where it cannot be run.
std::vector<std::string> lines_of(const char *command) {
  std::vector<std::string> lines;
  const std::unique_ptr<FILE, int (*)(FILE *)> text(popen(command, "r"), pclose);
  std::array<char, 512> line{};
  while (text && std::fgets(line.data(), static_cast<int>(line.size()), text.get()) != nullptr) {
    std::string_view got(line.data());
    lines.emplace_back(got.substr(0, got.find_last_not_of("\r\n") + 1));
  }
  return lines;
}

// A charmap of the C library's, as its file gives it: the name of its set, the other names that it
// lists for the set, and the bytes of its é, or nothing where the set has none.
struct Charmap {
  std::string name;
  std::vector<std::string> aliases;
  std::string e_acute;
};

// The bytes that a charmap writes as /xHH/xHH...
std::string bytes_of(std::string_view hex) {
  std::string bytes;
  while (hex.starts_with("/x") && hex.size() >= 4) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(2, 2)), nullptr, 16));
    hex.remove_prefix(4);
  }
  return bytes;
}

// The charmap in `path`, read through gzip where it is compressed. Where it has no <code_set_name>
// line, as for localedef, its file's name names the set.
Charmap read_charmap(const std::string &path) {
  const std::string command =
      path.ends_with(".gz") ? "gzip -dc '" + path + "'" : "cat '" + path + "'";
  Charmap charmap;
  const auto after = [](std::string_view line, std::string_view key) {
    line.remove_prefix(key.size());
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string()
                                           : std::string(line.substr(first, last - first + 1));
  };
  for (const std::string &line : lines_of(command.c_str())) {
    if (line.starts_with("<code_set_name>")) {
      charmap.name = after(line, "<code_set_name>");
    } else if (line.starts_with("% alias")) {
      charmap.aliases.push_back(after(line, "% alias"));
    } else if (line.starts_with("<U00E9>")) {
      charmap.e_acute = bytes_of(after(line, "<U00E9>"));
    }
  }
  if (charmap.name.empty()) {
    charmap.name = path.substr(path.rfind('/') + 1);
    charmap.name = charmap.name.substr(0, charmap.name.find(".gz"));
  }
  return charmap;
}

constexpr const char *charmaps = "/usr/share/i18n/charmaps";

// Every charmap that the C library ships.
std::vector<Charmap> read_charmaps() {
  std::vector<Charmap> all;
  const std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(charmaps), closedir);
  while (dir) {
    const dirent *entry = readdir(dir.get());
    if (entry == nullptr) {
      break;
    }
    if (entry->d_name[0] != '.') {
      all.push_back(read_charmap(std::string(charmaps) + "/" + entry->d_name));
    }
  }
  return all;
}

// The character set that the C library says a locale of this name holds, or nothing where it
// cannot load one.
std::string loaded_codeset(const std::string &name) {
  const locale_t loaded = newlocale(LC_CTYPE_MASK, name.c_str(), nullptr);
  if (loaded == nullptr) {
    return {};
  }
  std::string codeset = nl_langinfo_l(CODESET, loaded);
  freelocale(loaded);
  return codeset;
}

// loaded_codeset of each name. glibc keeps every name that a process has asked it for in a list,
// which it searches through for each name after, so that a process slows down with every name:
// a child of its own asks for each batch of them, and sends the answers back through a pipe.
std::vector<std::string> loaded_codesets(const std::vector<std::string> &names) {
  constexpr std::size_t batch = 200;
  std::vector<std::string> codesets;
  for (std::size_t first = 0; first < names.size(); first += batch) {
    const std::size_t last = std::min(first + batch, names.size());
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) {
      throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    const pid_t pid = ::fork();
    if (pid == -1) {
      throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
      ::close(ends[0]);
      std::string answers;
      for (std::size_t n = first; n < last; ++n) {
        answers += loaded_codeset(names[n]) + "\n";
      }
      std::string_view left = answers;
      while (!left.empty()) {
        const ssize_t written = ::write(ends[1], left.data(), left.size());
        if (written <= 0) {
          ::_exit(1);
        }
        left.remove_prefix(static_cast<std::size_t>(written));
      }
      ::_exit(0);
    }
    ::close(ends[1]);
    std::string answers;
    std::array<char, 4096> buffer{};
    for (ssize_t got = 0; (got = ::read(ends[0], buffer.data(), buffer.size())) > 0;) {
      answers.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      throw std::runtime_error("the child that loads the locales failed");
    }
    for (std::size_t start = 0, end = 0; (end = answers.find('\n', start)) != std::string::npos;
         start = end + 1) {
      codesets.push_back(answers.substr(start, end - start));
    }
    if (codesets.size() != last) {
      throw std::runtime_error("the child that loads the locales sent too few answers");
    }
  }
  return codesets;
}

// The names of the character sets that glibc knows, as `iconv -l` lists them, without the // that
// ends most of them: its own names of UTF-8 among them, such as ISO-IR-193, which no charmap lists.
std::vector<std::string> iconv_names() {
  std::vector<std::string> names;
  for (std::string line : lines_of("iconv -l 2>/dev/null")) {
    if (line.ends_with("//")) {
      line.resize(line.size() - 2);
    }
    if (!line.empty()) {
      names.push_back(line);
    }
  }
  return names;
}

// A locale's name, language[_territory][.charset][@modifier], with its set left out, and its shape:
// which of the parts it has, each of which glibc looks up in its own way.
struct Shape {
  std::string base;     // language[_territory]
  std::string modifier; // @modifier, or nothing
  bool named_set;       // whether the name gives a set
  bool territory() const { return base.find('_') != std::string::npos; }
};

Shape shape_of(const std::string &locale) {
  const std::size_t at = std::min(locale.find('@'), locale.size());
  const std::size_t dot = std::min(locale.find('.'), at);
  return {locale.substr(0, dot), locale.substr(at), dot < at};
}

// Every name that glibc loads gets the é of the set that glibc says it loaded, as the set's charmap
// gives it. The names: each locale that glibc lists, under each name that its set's charmap gives
// the set (hu_HU.L2 for hu_HU.ISO-8859-2); and of each set that a locale holds, the first locale
// listed of each shape (eo, hu_HU, en_US.iso885915, de_DE@euro, ...), under every name that iconv
// -l or a charmap gives any set, as glibc loads aa_ER.ISO-IR-193. The rule reads no more of a name
// than its set, so that one locale of a set and shape stands for the others. The names that glibc
// does not load are left out.
TEST(LoadedLocales, GetTheSetThatGlibcLoadedUnderEveryNameOfEverySet) {
  const std::vector<std::string> installed = lines_of("locale -a 2>/dev/null");
  ASSERT_FALSE(installed.empty()) << "locale -a listed no locale; the test needs the C library's "
                                     "locale program";
  const std::vector<Charmap> sets = read_charmaps();
  ASSERT_FALSE(sets.empty()) << charmaps
                             << " holds no charmap; the test needs the C library's "
                                "charmaps (Debian: locales)";
  const std::vector<std::string> listed = iconv_names();
  ASSERT_FALSE(listed.empty()) << "iconv -l listed no character set; the test needs the C "
                                  "library's iconv program";
  std::set<std::string> charmap_names;
  for (const Charmap &set : sets) {
    charmap_names.insert(set.name);
    charmap_names.insert(set.aliases.begin(), set.aliases.end());
  }
  std::set<std::string> every_name(listed.begin(), listed.end());
  every_name.insert(charmap_names.begin(), charmap_names.end());

  const auto charmap_of = [&](const std::string &codeset) {
    return std::find_if(sets.begin(), sets.end(),
                        [&](const Charmap &charmap) { return charmap.name == codeset; });
  };
  const std::vector<std::string> installed_sets = loaded_codesets(installed);
  std::set<std::tuple<std::string, bool, bool, bool>> sampled; // a set, and a shape of name
  std::set<std::string> names;
  for (std::size_t n = 0; n < installed.size(); ++n) {
    const auto set = charmap_of(installed_sets[n]);
    if (set == sets.end()) {
      continue; // listed, but for another category alone, or of a set with no charmap
    }
    const Shape shape = shape_of(installed[n]);
    const bool sample =
        sampled.emplace(set->name, shape.territory(), shape.named_set, shape.modifier.empty())
            .second;
    std::set<std::string> spellings(set->aliases.begin(), set->aliases.end());
    spellings.insert(set->name);
    names.insert(installed[n]);
    for (const std::string &spelling : sample ? every_name : spellings) {
      names.insert(shape.base + "." + spelling + shape.modifier);
    }
  }
  const std::vector<std::string> tried(names.begin(), names.end());
  const std::vector<std::string> codesets = loaded_codesets(tried);
  std::size_t checked = 0;
  std::size_t by_another_name = 0; // than locale -a lists
  std::size_t by_iconv_alone = 0;  // by a name that no charmap gives
  for (std::size_t n = 0; n < tried.size(); ++n) {
    const std::string &name = tried[n];
    const std::string &codeset = codesets[n];
    if (codeset.empty()) {
      continue;
    }
    const auto set = charmap_of(codeset);
    ASSERT_NE(set, sets.end()) << name << " holds " << codeset << ", which has no charmap";
    const std::string &e = set->e_acute;
    const std::string expected =
        e == "\xC3\xA9" || e == "\xE9" ? "az eredm" + e + "ny " : "az eredmeny ";
    EXPECT_EQ(label::text(label::accent_of_locale(CLibrary::loads_the_set, codeset, name.c_str())),
              expected)
        << name << " holds " << codeset;
    ++checked;
    if (std::find(installed.begin(), installed.end(), name) == installed.end()) {
      ++by_another_name;
      const Shape shape = shape_of(name);
      const std::size_t dot = shape.base.size() + 1;
      const std::string spelling = name.substr(dot, name.size() - dot - shape.modifier.size());
      if (charmap_names.count(spelling) == 0) {
        ++by_iconv_alone;
      }
    }
  }
  RecordProperty("names_tried", static_cast<int>(tried.size()));
  RecordProperty("names_loaded", static_cast<int>(checked));
  ASSERT_GT(by_another_name, 0U) << "glibc loaded no locale by another name of its set; the test "
                                    "needs its locales (Debian: locales-all)";
  ASSERT_GT(by_iconv_alone, 0U) << "glibc loaded no locale by a name that only iconv -l lists; "
                                   "the test needs its locales (Debian: locales-all)";
}

TEST(LocaleNames, NoneOrTheCLocaleSaysNothing) {
  EXPECT_TRUE(label::says_nothing(nullptr));
  EXPECT_TRUE(label::says_nothing("C"));
  EXPECT_TRUE(label::says_nothing("POSIX"));
  EXPECT_FALSE(label::says_nothing("C.UTF-8"));
  EXPECT_FALSE(label::says_nothing("hu_HU"));
  EXPECT_EQ(label::accent_by_name(nullptr), Accent::utf8);
}

// The usual spellings of a name are one name; anything else is another set.
TEST(CharacterSets, AreKnownInEachUsualSpelling) {
  for (const char *name :
       {"ISO-8859-2", "iso88592", "ISO_8859-2", "iso-8859_2", "ISO.8859:2", "CP1250",
        "windows-1250", "WINDOWS-1256", "Windows1258", "viscii", "GEORGIAN-PS"}) {
    EXPECT_EQ(label::accent_of(name), Accent::byte_e9) << name;
  }
  for (const char *name : {"UTF-8", "utf8", "Utf_8"}) {
    EXPECT_EQ(label::accent_of(name), Accent::utf8) << name;
  }
  for (const char *name :
       {"", "latin", "latin11", "latin0", "ISO-8859-2x", "ISO-8859", "cp125", "UTF-16", "utf",
        "KOI8-R", "ISO-8859-7", "CP1251", "1250", "88592", "-", "iso"}) {
    EXPECT_EQ(label::accent_of(name), Accent::plain_e) << name;
  }
}

TEST(CharacterSets, LatinOneToTenInAnyCase) {
  for (int n = 1; n <= 10; ++n) {
    const std::string number = std::to_string(n);
    for (const std::string &name : {"latin" + number, "LATIN" + number, "Latin" + number}) {
      EXPECT_EQ(label::accent_of(name), Accent::byte_e9) << name;
    }
  }
}

// Whether the C library's own conversion takes the byte 0xE9 of `charset` for é.
bool has_e9(const std::string &charset) {
  iconv_t convert = iconv_open("UTF-8", charset.c_str());
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  std::array<char, 1> in{'\xE9'};
  std::array<char, 8> out{};
  char *from = in.data();
  char *to = out.data();
  std::size_t in_left = in.size();
  std::size_t out_left = out.size();
  // A set with combining marks, CP1258 among them, holds a letter back until it is flushed.
  const bool converted =
      iconv(convert, &from, &in_left, &to, &out_left) != static_cast<std::size_t>(-1) &&
      iconv(convert, nullptr, nullptr, &to, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(convert);
  return converted && std::string_view(out.data(), out.size() - out_left) == "\xC3\xA9";
}

// A character set's name as glibc gives it to the locales of the set: lower case, letters and
// digits alone.
std::string normalized(const std::string &name) {
  std::string kept;
  for (const char byte : name) {
    if (std::isalnum(static_cast<unsigned char>(byte)) != 0) {
      kept += static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
    }
  }
  return kept;
}

// The rule must agree with the C library about every character set that it ships a charmap of:
// é at 0xE9 in the sets the rule knows, and in no other.
TEST(CharacterSets, AgreeWithTheCLibrarysConversion) {
  const std::vector<Charmap> sets = read_charmaps();
  ASSERT_FALSE(sets.empty()) << charmaps
                             << " holds no charmap; the test needs the C library's "
                                "charmaps (Debian: locales)";
  for (const Charmap &set : sets) {
    const std::string &name = set.name;
    const bool e9 = has_e9(name);
    EXPECT_EQ(label::accent_of(name) == Accent::byte_e9, e9)
        << name << (e9 ? " has é at 0xE9" : " has no é at 0xE9") << ", and the rule says "
        << label::accent_of(name);
    // A locale of the set, named with it as glibc names its own and as it is written, of which
    // the C library says UTF-8, as musl says of every name: its name gives the same answer.
    for (const std::string &spelling : {name, normalized(name)}) {
      const std::string locale = "xx_XX." + spelling;
      EXPECT_EQ(label::accent_of_locale(CLibrary::says_utf8, "UTF-8", locale.c_str()),
                label::accent_of(name))
          << locale;
    }
    // The rule need not know every other name of a set, but must not take one for another set's.
    for (const std::string &alias : set.aliases) {
      const Accent accent = label::accent_of(alias);
      EXPECT_TRUE(accent == Accent::plain_e || accent == label::accent_of(name))
          << alias << ", another name of " << name << ", is taken for " << accent;
    }
  }
}

// The pipe's whole name as Windows gives it, with its leading backslash.
struct PipeCase {
  std::string test;
  std::wstring name;
  bool mintty;
};

void PrintTo(const PipeCase &c, std::ostream *os) { *os << c.test; }

class PipeNames : public testing::TestWithParam<PipeCase> {};

TEST_P(PipeNames, AreMinttysOnlyWhenWhole) {
  EXPECT_EQ(label::is_mintty_pipe(GetParam().name), GetParam().mintty);
}

// A pty's name that fills 128 characters: the longest that a cut to 128 would take whole.
const std::wstring long_pty =
    L"\\msys-1888ae32e00d56aa-pty" + std::wstring(92, L'7') + L"-to-master";

INSTANTIATE_TEST_SUITE_P(
    Table, PipeNames,
    testing::Values(
        PipeCase{"Msys", L"\\msys-0123456789abcdef-pty0-to-master", true},
        PipeCase{"Cygwin", L"\\cygwin-fedcba9876543210-pty12-to-master", true},
        PipeCase{"UpperCaseHex", L"\\msys-0123456789ABCDEF-pty3-to-master", true},
        PipeCase{"Long", long_pty, true}, PipeCase{"OneMoreThan128", long_pty + L"X", false},
        PipeCase{"TwoMoreThan128", long_pty + L"XY", false},
        PipeCase{"NoBackslash", L"msys-0123456789abcdef-pty0-to-master", false},
        PipeCase{"FifteenHexDigits", L"\\msys-0123456789abcde-pty0-to-master", false},
        PipeCase{"SeventeenHexDigits", L"\\msys-0123456789abcdef0-pty0-to-master", false},
        PipeCase{"NotHex", L"\\msys-0123456789abcdeg-pty0-to-master", false},
        PipeCase{"NoPtyNumber", L"\\msys-0123456789abcdef-pty-to-master", false},
        PipeCase{"FromMaster", L"\\msys-0123456789abcdef-pty0-from-master", false},
        PipeCase{"NotAPty", L"\\msys-0123456789abcdef-pipe-0x2A", false},
        PipeCase{"MoreAfterMaster", L"\\msys-0123456789abcdef-pty0-to-master-2", false},
        PipeCase{"CutShort", L"\\msys-0123456789abcdef-pty0-to-maste", false},
        PipeCase{"OtherName", L"\\multiply-test-pipe", false}, PipeCase{"Empty", L"", false}),
    [](const testing::TestParamInfo<PipeCase> &p) { return p.param.test; });

} // namespace
