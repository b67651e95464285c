#include "command.hpp"

#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <locale.h>
#include <ostream>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#if __has_include(<pty.h>)
#include <pty.h>
#else
#include <util.h>
#endif

namespace {

using namespace std::chrono_literals;
namespace command = multiply_test::command;

const std::string result_label = "az eredm\xE9ny ";
const std::string utf8_label = "az eredm\xC3\xA9ny ";
// For a character set that has no é at all, or not at 0xE9.
const std::string plain_label = "az eredmeny ";

// Locale variables for the program: a value, or nullptr to remove the variable.
using Locale = std::vector<std::pair<const char *, const char *>>;

// The locale the sessions run in unless they say otherwise, whatever the tests' own environment.
const Locale c_locale{{"LC_ALL", "C"}};
const Locale utf8_locale{{"LC_ALL", nullptr}, {"LC_CTYPE", nullptr}, {"LANG", "C.UTF-8"}};

// The program on a pseudo-terminal, as a person at a keyboard has it: what is typed is echoed by
// the terminal, and the screen is the output of both the program and the echo.
class Screen {
public:
  // `output`, where it is not -1, is the program's standard output in place of the terminal.
  explicit Screen(const Locale &locale = c_locale,
                  const std::vector<std::string> &words = command::words(), int output = -1) {
    std::vector<char *> argv;
    for (const std::string &word : words) {
      argv.push_back(const_cast<char *>(word.c_str()));
    }
    argv.push_back(nullptr);
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == -1) {
      throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
      std::signal(SIGPIPE, SIG_DFL);
      for (const auto &[name, value] : locale) {
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
      }
      if (output != -1 && ::dup2(output, STDOUT_FILENO) == -1) {
        ::_exit(126);
      }
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
  }
  ~Screen() {
    ::close(master_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Screen(const Screen &) = delete;
  Screen &operator=(const Screen &) = delete;

  void type(std::string_view keys) {
    while (!keys.empty()) {
      const ssize_t n = ::write(master_, keys.data(), keys.size());
      if (n == -1 && errno != EINTR) {
        throw std::runtime_error(std::string("write to terminal: ") + std::strerror(errno));
      }
      keys.remove_prefix(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
  }

  // What appears on the screen until it ends with `tail`, the program ends or `timeout` passes.
  std::string read_until(std::string_view tail, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string screen;
    while (open_ && (tail.empty() || !screen.ends_with(tail))) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{master_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        break;
      }
      std::array<char, 4096> buf{};
      const ssize_t n = ::read(master_, buf.data(), buf.size());
      if (n > 0) {
        screen.append(buf.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        open_ = false; // EIO: the program has closed its side of the terminal
      }
    }
    return screen;
  }

  // Whether the program is still running; once it has ended, it is reaped and its status kept.
  bool running() {
    if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) {
      pid_ = -1;
    }
    return pid_ > 0;
  }

  // The rest of the screen once the program has ended, and its exit status. A program that has
  // not ended `timeout` after its screen did is killed, and the test fails.
  std::pair<std::string, int> finish(std::chrono::milliseconds timeout = 10s) {
    std::string rest = read_until("", timeout);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
    }
    if (running()) {
      throw std::runtime_error("the program did not end: " + rest);
    }
    return {rest, WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_)};
  }

private:
  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = 0;
  bool open_ = true;
};

// The sessions start the program themselves, on a terminal of their own, under its emulator where
// it has one. Wine is left out: it draws a console of its own for a Windows program started on a
// terminal.
template <class Base> class OnTerminal : public Base {
protected:
  void SetUp() override {
    if (command::windows()) {
      GTEST_SKIP() << "a Windows program gets a console of wine's, not this terminal: "
                   << command::words().back();
    }
  }
};

using Terminal = OnTerminal<testing::Test>;

TEST_F(Terminal, ShowsEachPromptAndTheResult) {
  Screen t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  // Nothing more comes and the program is still there: it waits for the number.
  EXPECT_EQ(t.read_until("", 300ms), "");
  EXPECT_TRUE(t.running());
  t.type("3\r");
  EXPECT_EQ(t.read_until("y = ", 5s), "3\r\ny = ");
  t.type("4\r");
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, "4\r\n" + utf8_label + "12");
  EXPECT_EQ(status, 0);
}

// The folder of the tests' own locales in the byte order of this machine, for the test's own
// checks, or in that of the program, for the program; or nullptr where they could not be made.
#ifdef MULTIPLY_TEST_LOCALES
const char *locales(bool big_endian) {
  static const std::string little = MULTIPLY_TEST_LOCALES "/little-endian";
  static const std::string big = MULTIPLY_TEST_LOCALES "/big-endian";
  return (big_endian ? big : little).c_str();
}
#else
const char *locales(bool /*big_endian*/) { return nullptr; }
#endif
const char *own_locales() { return locales(std::endian::native == std::endian::big); }
const char *program_locales() { return locales(command::big_endian()); }

// The folder of glibc's list of the other names of each character set, which it reads to load a
// locale named by one of them, as hu_HU.L2. A program for another machine, under its emulator,
// looks for it where that machine would have it, and finds it only where it is told.
#ifdef MULTIPLY_TEST_GCONV
const char *gconv_path() { return MULTIPLY_TEST_GCONV; }
#else
const char *gconv_path() { return nullptr; }
#endif

// What a case takes for granted about the locale that its variables name, which the test checks
// before it starts the program.
enum class Premise {
  loads,       // one of the tests' own locales, which the program can load
  cannot_load, // a name that no system installs, which the program judges by the name alone
  either,      // a name whose answer is the same whether or not this machine has it
};

// Where the program's standard output goes while its input is typed at the terminal.
enum class Output { screen, file, pipe };

struct LabelCase {
  std::string name;
  Locale locale; // set after LC_ALL, LC_CTYPE and LANG have been removed
  std::string label;
  Premise premise;
  Output output = Output::screen;
};

// The program's standard output away from the terminal, in a file or a pipe, and what it got.
class Away {
public:
  explicit Away(Output output) {
    if (output == Output::file) {
      std::string path = testing::TempDir() + "multiply-output-XXXXXX";
      read_ = write_ = ::mkstemp(path.data());
      ::unlink(path.c_str());
    } else if (output == Output::pipe) {
      std::array<int, 2> ends{};
      if (::pipe(ends.data()) == 0) {
        read_ = ends[0];
        write_ = ends[1];
      }
    } else {
      return;
    }
    if (read_ == -1) {
      throw std::runtime_error(std::string("standard output: ") + std::strerror(errno));
    }
  }
  ~Away() {
    close_write();
    ::close(read_);
  }
  Away(const Away &) = delete;
  Away &operator=(const Away &) = delete;

  // The descriptor for the program, or -1 where its output is the terminal.
  int fd() const { return write_; }

  // What the program wrote, once it has ended.
  std::string got() {
    close_write();
    ::lseek(read_, 0, SEEK_SET); // the start of a file; a pipe has none
    std::string bytes;
    std::array<char, 4096> buf{};
    for (ssize_t n = 0; (n = ::read(read_, buf.data(), buf.size())) > 0;) {
      bytes.append(buf.data(), static_cast<std::size_t>(n));
    }
    return bytes;
  }

private:
  void close_write() {
    if (write_ != read_ && write_ != -1) {
      ::close(write_);
    }
    write_ = -1;
  }
  int read_ = -1;
  int write_ = -1;
};

void PrintTo(const LabelCase &c, std::ostream *os) { *os << c.name; }

// The locale whose character set a terminal shows, as POSIX names it: the first of LC_ALL, LC_CTYPE
// and LANG that is set and not empty.
const char *ctype_locale(const Locale &locale) {
  for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    for (const auto &[name, set] : locale) {
      if (std::strcmp(name, variable) == 0 && set != nullptr && *set != '\0') {
        return set;
      }
    }
  }
  return nullptr;
}

// Whether the locale `name` loads with LOCPATH set to `path`, as it is for the program. glibc
// reads the folders that LOCPATH names first and then its own, so a name that a machine has
// installed loads whatever LOCPATH says. It is tried in a child of the test process, which keeps
// the test's own environment as it was, and what glibc keeps of a load (some of which it never
// frees) out of it.
bool loads(const char *name, const char *path) {
  const pid_t pid = ::fork();
  if (pid == -1) {
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (pid == 0) {
    ::setenv("LOCPATH", path, 1);
    ::_exit(::newlocale(LC_CTYPE_MASK, name, nullptr) != nullptr ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    throw std::runtime_error("the locale's check did not end");
  }
  return WEXITSTATUS(status) == 0;
}

class Label : public OnTerminal<testing::TestWithParam<LabelCase>> {};

// The é comes as the terminal's locale can show it: in UTF-8, as the byte 0xE9 in a character set
// that has it there, and as a plain e in any other. LOCPATH names the tests' own locales, which
// come first; the names meant not to load use a language and territory that no locale has.
TEST_P(Label, ShowsTheAccentAsTheTerminalsLocaleCan) {
  const LabelCase &c = GetParam();
  if (c.premise == Premise::loads && own_locales() == nullptr) {
    GTEST_SKIP() << "localedef could not make the tests' own locales";
  }
  if (c.premise == Premise::loads && !command::glibc()) {
    GTEST_SKIP() << command::words().back()
                 << " is not built against glibc (its file has no GNU ABI tag), so it reads none "
                    "of glibc's locales";
  }
  const char *path = own_locales() != nullptr ? own_locales() : "/nonexistent";
  if (const char *name = ctype_locale(c.locale); name != nullptr) {
    if (c.premise == Premise::loads) {
      ASSERT_TRUE(loads(name, path)) << name << " does not load, but the case needs it to";
    } else if (c.premise == Premise::cannot_load) {
      ASSERT_FALSE(loads(name, path))
          << name << " loads on this machine, so the case would not test a name that cannot";
    }
  }
  // Another category's locale is one that cannot be loaded, which must not hide LC_CTYPE's.
  for (const auto &[variable, name] : c.locale) {
    if (std::strncmp(variable, "LC_", 3) == 0 && std::strcmp(variable, "LC_ALL") != 0 &&
        std::strcmp(variable, "LC_CTYPE") != 0) {
      ASSERT_FALSE(loads(name, path))
          << variable << "=" << name << " loads on this machine, so the case would not test a "
          << "category whose locale cannot be loaded";
    }
  }
  Locale locale{{"LOCPATH", program_locales() != nullptr ? program_locales() : path},
                {"GCONV_PATH", gconv_path()},
                {"LC_ALL", nullptr},
                {"LC_CTYPE", nullptr},
                {"LANG", nullptr}};
  locale.insert(locale.end(), c.locale.begin(), c.locale.end());
  Away away(c.output);
  Screen t(locale, command::words(), away.fd());
  if (c.output == Output::screen) {
    EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  }
  t.type("6 7\r");
  const auto [screen, status] = t.finish();
  if (c.output == Output::screen) {
    EXPECT_EQ(screen, "6 7\r\ny = " + c.label + "42");
  } else {
    // The screen shows only what was typed.
    EXPECT_EQ(screen, "6 7\r\n");
    EXPECT_EQ(away.got(), "x = y = " + c.label + "42");
  }
  EXPECT_EQ(status, 0);
}

std::string label_name(const testing::TestParamInfo<LabelCase> &p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Installed, Label,
    testing::Values(
        LabelCase{"Utf8", {{"LANG", "hu_HU.UTF-8"}}, utf8_label, Premise::loads},
        // Only the locale itself says that hu_HU is ISO-8859-2.
        LabelCase{"Latin2", {{"LANG", "hu_HU"}}, result_label, Premise::loads},
        LabelCase{"Koi8r", {{"LANG", "ru_RU.KOI8-R"}}, plain_label, Premise::loads},
        LabelCase{"EmptyLcAllIsPassedOver",
                  {{"LC_ALL", ""}, {"LC_CTYPE", "hu_HU"}, {"LANG", "hu_HU.UTF-8"}},
                  result_label,
                  Premise::loads},
        // Names that give the set by another of its names, which glibc loads as it
        // loads hu_HU.
        LabelCase{"Latin2ByAlias", {{"LANG", "hu_HU.L2"}}, result_label, Premise::loads},
        LabelCase{"Latin2ByIsoIrNumber",
                  {{"LC_CTYPE", "hu_HU.ISO-IR-101"}},
                  result_label,
                  Premise::loads},
        // And by glibc's own other names of UTF-8, which no charmap lists: the set
        // loaded decides, whether or not the label's rule knows the name.
        LabelCase{"Utf8ByIsoIrNumber", {{"LANG", "vi_VN.ISO-IR-193"}}, utf8_label, Premise::loads},
        LabelCase{"Utf8ByOsfNumber", {{"LC_ALL", "vi_VN.OSF05010001"}}, utf8_label, Premise::loads},
        // The locale that LC_CTYPE names is the one loaded, and its set stands
        // over one that LANG's name gives.
        LabelCase{"LcCtypeOverLangsSet",
                  {{"LC_CTYPE", "hu_HU.UTF-8"}, {"LANG", "xx_XX.ISO-8859-2"}},
                  utf8_label,
                  Premise::loads},
        // Only the character set counts: a locale of another category's that cannot
        // be loaded leaves LC_CTYPE's as it is.
        LabelCase{"OtherCategoryCannotLoad",
                  {{"LANG", "hu_HU"}, {"LC_MESSAGES", "xx_XX"}},
                  result_label,
                  Premise::loads}),
    label_name);

// The usual names of the character sets that have é at 0xE9, as users write them after the dot, in
// a locale that no system has.
std::vector<LabelCase> sets_with_e9() {
  std::vector<LabelCase> cases;
  for (const char *locale :
       {"xx_XX.ISO-8859-1",   "xx_XX.ISO-8859-2",   "xx_XX.ISO-8859-3",   "xx_XX.ISO-8859-4",
        "xx_XX.ISO-8859-9",   "xx_XX.ISO-8859-10",  "xx_XX.ISO-8859-13",  "xx_XX.ISO-8859-14",
        "xx_XX.ISO-8859-15",  "xx_XX.ISO-8859-16",  "xx_XX.CP1250",       "xx_XX.CP1252",
        "xx_XX.CP1254",       "xx_XX.CP1256",       "xx_XX.CP1257",       "xx_XX.CP1258",
        "xx_XX.WINDOWS-1250", "xx_XX.WINDOWS-1252", "xx_XX.WINDOWS-1254", "xx_XX.WINDOWS-1256",
        "xx_XX.WINDOWS-1257", "xx_XX.WINDOWS-1258"}) {
    std::string name;
    for (const char *byte = std::strchr(locale, '.') + 1; *byte != '\0'; ++byte) {
      if (*byte != '-') {
        name += *byte;
      }
    }
    cases.push_back({name, {{"LANG", locale}}, result_label, Premise::cannot_load});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SetsWithE9, Label, testing::ValuesIn(sets_with_e9()), label_name);

// xx_XX and yy_YY are a language and a territory that no locale has.
INSTANTIATE_TEST_SUITE_P(
    NotInstalled, Label,
    testing::Values(
        LabelCase{"Utf8", {{"LANG", "xx_XX.UTF-8"}}, utf8_label, Premise::cannot_load},
        LabelCase{"Utf8Lowercase", {{"LANG", "xx_XX.utf8"}}, utf8_label, Premise::cannot_load},
        LabelCase{"CodesetAlone", {{"LC_CTYPE", "UTF-8"}}, utf8_label, Premise::cannot_load},
        LabelCase{"NoCodeset", {{"LANG", "xx_XX"}}, utf8_label, Premise::cannot_load},
        LabelCase{"Latin2", {{"LANG", "xx_XX.ISO-8859-2"}}, result_label, Premise::cannot_load},
        LabelCase{
            "Latin2Squeezed", {{"LANG", "xx_XX.iso88592"}}, result_label, Premise::cannot_load},
        LabelCase{"Cp1250", {{"LANG", "xx_XX.CP1250"}}, result_label, Premise::cannot_load},
        LabelCase{
            "Windows1252", {{"LANG", "xx_XX.WINDOWS-1252"}}, result_label, Premise::cannot_load},
        LabelCase{"Koi8r", {{"LANG", "xx_XX.KOI8-R"}}, plain_label, Premise::cannot_load},
        LabelCase{"Greek", {{"LANG", "xx_XX.ISO-8859-7"}}, plain_label, Premise::cannot_load},
        LabelCase{"EucJp", {{"LANG", "xx_XX.eucJP"}}, plain_label, Premise::cannot_load},
        // A dot after the @ is the modifier's: the name gives no character set.
        LabelCase{"DotInTheModifier",
                  {{"LANG", "xx_XX@euro.ISO-8859-2"}},
                  utf8_label,
                  Premise::cannot_load},
        LabelCase{"Latin9WithModifier",
                  {{"LANG", "xx_XX.ISO-8859-15@euro"}},
                  result_label,
                  Premise::cannot_load},
        LabelCase{"LcAllOverLang",
                  {{"LC_ALL", "yy_YY.ISO-8859-2"}, {"LANG", "xx_XX.UTF-8"}},
                  result_label,
                  Premise::cannot_load},
        LabelCase{"LcAllOverLcCtype",
                  {{"LC_ALL", "yy_YY.ISO-8859-2"}, {"LC_CTYPE", "xx_XX.UTF-8"}},
                  result_label,
                  Premise::cannot_load},
        LabelCase{"LcCtypeOverLang",
                  {{"LC_CTYPE", "xx_XX.ISO-8859-2"}, {"LANG", "yy_YY.UTF-8"}},
                  result_label,
                  Premise::cannot_load},
        LabelCase{"EmptyOnesArePassedOver",
                  {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "xx_XX.ISO-8859-2"}},
                  result_label,
                  Premise::cannot_load}),
    label_name);

// Names that users meet, whose answer is the same whether or not this machine has them, and
// whatever C library the program has: a container's LANG (macOS's Terminal sets LC_CTYPE=UTF-8, the
// CodesetAlone case above), and names that musl takes for UTF-8 locales.
INSTANTIATE_TEST_SUITE_P(
    Common, Label,
    testing::Values(
        LabelCase{"ContainerLang", {{"LANG", "en_US.UTF-8"}}, utf8_label, Premise::either},
        LabelCase{"HungarianLatin2", {{"LANG", "hu_HU.ISO-8859-2"}}, result_label, Premise::either},
        LabelCase{
            "GermanLatin9", {{"LC_ALL", "de_DE.ISO-8859-15@euro"}}, result_label, Premise::either},
        LabelCase{"FrenchCp1252", {{"LC_CTYPE", "fr_FR.CP1252"}}, result_label, Premise::either},
        LabelCase{"RussianKoi8r", {{"LANG", "ru_RU.KOI8-R"}}, plain_label, Premise::either},
        LabelCase{"JapaneseEucJp", {{"LANG", "ja_JP.EUC-JP"}}, plain_label, Premise::either}),
    label_name);

// Typed at a terminal, but written to a file or a pipe: standard output is what decides, and a
// locale that would give a terminal UTF-8 gives the file and the pipe the byte 0xE9.
INSTANTIATE_TEST_SUITE_P(
    TypedAtATerminal, Label,
    testing::Values(LabelCase{"IntoAFile", {}, result_label, Premise::either, Output::file},
                    LabelCase{"IntoAPipe", {}, result_label, Premise::either, Output::pipe}),
    label_name);

// The C locale is what a process gets when nothing was set up: it says nothing of the terminal.
INSTANTIATE_TEST_SUITE_P(
    CLocale, Label,
    testing::Values(
        LabelCase{"NothingSet", {}, utf8_label, Premise::either},
        LabelCase{"OnlyEmptyOnes", {{"LC_ALL", ""}, {"LANG", ""}}, utf8_label, Premise::either},
        LabelCase{"LcAllCOverLang",
                  {{"LC_ALL", "C"}, {"LANG", "xx_XX.ISO-8859-2"}},
                  utf8_label,
                  Premise::either},
        LabelCase{"LcAllCOverLcCtype",
                  {{"LC_ALL", "C"}, {"LC_CTYPE", "xx_XX.KOI8-R"}},
                  utf8_label,
                  Premise::either},
        LabelCase{"Posix", {{"LANG", "POSIX"}}, utf8_label, Premise::either}),
    label_name);

// What is typed, a piece at a time, and what the screen shows after each piece; then the last
// keys, the rest of the screen once the program has ended, and its exit status.
struct Session {
  std::string name;
  std::vector<std::pair<std::string, std::string>> steps;
  std::string last_keys;
  std::string rest;
  int status;
};

void PrintTo(const Session &s, std::ostream *os) { *os << s.name; }
std::string name_of(const testing::TestParamInfo<Session> &p) { return p.param.name; }

class Typed : public OnTerminal<testing::TestWithParam<Session>> {};

TEST_P(Typed, EndsWithoutAResult) {
  const Session &s = GetParam();
  Screen t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  for (const auto &[keys, shows] : s.steps) {
    t.type(keys);
    EXPECT_EQ(t.read_until(shows, 5s), shows);
  }
  t.type(s.last_keys);
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, s.rest);
  EXPECT_EQ(status, s.status);
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, Typed,
    testing::Values(
        Session{"WordForX", {}, "three\r", "three\r\nmultiply: x: not a whole number\r\n", 1},
        Session{"CtrlDAtTheSecondPrompt",
                {{"3\r", "3\r\ny = "}},
                "\x04",
                "multiply: y: end of input\r\n",
                1},
        // No read flushes the second prompt when the input ends right after x; it must
        // still come before the message.
        Session{
            "CtrlDRightAfterX", {{"5\x04", "5"}}, "\x04", "y = multiply: y: end of input\r\n", 1}),
    name_of);

// A Windows program on a console, under wine, which gives a program started on a terminal a
// console of its own. A helper runs the program there, on the code page 437 of a US Windows, with
// "6 7" for its input, and reads back what the console shows: the label's é must be é there, as
// a console shows it whatever its code page only where the program writes it as UTF-16 text, and
// not Θ, what 437 makes of the byte 0xE9. Where only standard error is the console, standard output
// is a file like any other, and gets the byte; where only standard output is, it is the console
// that decides, not standard error.
struct ConsoleCase {
  std::string name;
  const char *in_a_file; // the stream in a file of its own, "output" or "error", or nullptr
  std::string shown;     // on the console, in UTF-8
  std::string file;      // in that file
};

void PrintTo(const ConsoleCase &c, std::ostream *os) { *os << c.name; }

class WindowsConsole : public testing::TestWithParam<ConsoleCase> {};

std::string slurp(const std::string &path) {
  std::string bytes;
  if (std::FILE *file = std::fopen(path.c_str(), "rb"); file != nullptr) {
    std::array<char, 4096> buffer{};
    bytes.assign(buffer.data(), std::fread(buffer.data(), 1, buffer.size(), file));
    std::fclose(file);
  }
  return bytes;
}

TEST_P(WindowsConsole, ShowsTheLabelInTheConsolesOwnCharacters) {
  const ConsoleCase &c = GetParam();
  if (!command::windows()) {
    GTEST_SKIP() << "needs a Windows program, not " << command::words().back();
  }
  ASSERT_NE(command::console(), nullptr)
      << "no MinGW-w64 compiler made the helper that reads a console back";
  const std::string folder = testing::TempDir();
  const std::string input = folder + "multiply-console-input-" + c.name;
  const std::string text = folder + "multiply-console-text-" + c.name;
  const std::string redirected = folder + "multiply-console-file-" + c.name;
  {
    std::FILE *file = std::fopen(input.c_str(), "wb");
    ASSERT_NE(file, nullptr) << input << ": " << std::strerror(errno);
    std::fputs("6 7", file);
    std::fclose(file);
  }
  std::vector<std::string> words = command::words();
  words.insert(words.end() - 1, {command::console(), input, text});
  if (c.in_a_file != nullptr) {
    words.insert(words.end(), {c.in_a_file, redirected});
  }
  std::remove(text.c_str());
  Screen t(utf8_locale, words);
  const int status = t.finish(60s).second;
  EXPECT_EQ(slurp(text), c.shown);
  EXPECT_EQ(slurp(redirected), c.file);
  EXPECT_EQ(status, 0);
  std::remove(input.c_str());
  std::remove(text.c_str());
  std::remove(redirected.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Console, WindowsConsole,
    testing::Values(ConsoleCase{"Everything", nullptr, "x = y = az eredm\xC3\xA9ny 42", ""},
                    ConsoleCase{"StandardErrorAlone", "output", "", "x = y = az eredm\xE9ny 42"},
                    ConsoleCase{"StandardOutputAlone", "error", "x = y = az eredm\xC3\xA9ny 42",
                                ""}),
    [](const testing::TestParamInfo<ConsoleCase> &p) { return p.param.name; });

} // namespace
