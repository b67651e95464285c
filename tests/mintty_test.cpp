#include "child.hpp"
#include "command.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace multiply_test {
namespace {

const std::string byte_e9 = "az eredm\xE9ny ";
const std::string utf8 = "az eredm\xC3\xA9ny ";
const std::string plain_e = "az eredmeny ";

// The pipe that mintty gives a native Windows program for its standard output, and one as Cygwin
// names it.
const std::string msys_pty = "msys-0123456789abcdef-pty0-to-master";
const std::string cygwin_pty = "cygwin-fedcba9876543210-pty12-to-master";
// A pty's name of 128 characters with its backslash, and one that only begins as it does.
const std::string long_pty = "msys-1888ae32e00d56aa-pty" + std::string(92, '7') + "-to-master";
const std::string longer = long_pty + "X";

// A Windows program's standard output on a pipe of this name ("-": an anonymous one), with these
// locale variables (after LC_ALL, LC_CTYPE and LANG have been removed).
struct PipeCase {
  std::string name;
  std::string pipe;
  std::vector<std::pair<const char *, const char *>> locale;
  std::string label;
};

void PrintTo(const PipeCase &c, std::ostream *os) { *os << c.name; }
std::string name_of(const testing::TestParamInfo<PipeCase> &p) { return p.param.name; }

class OnPipe : public testing::TestWithParam<PipeCase> {
protected:
  void SetUp() override {
    if (!command::windows()) {
      GTEST_SKIP() << "mintty's pipes are for a Windows program, not " << command::words().back();
    }
    if (command::named_pipe() == nullptr) {
      GTEST_SKIP() << "no MinGW-w64 compiler made the helper that names a pipe";
    }
  }
};

// mintty, the terminal of Git Bash, MSYS2 and Cygwin, is UTF-8 and gives a native program a pipe
// for a terminal; only its name tells. Every other pipe is another program's input.
TEST_P(OnPipe, WritesTheLabelAsTheScreenShowsIt) {
  const PipeCase &c = GetParam();
  std::vector<std::unique_ptr<ScopedVariable>> set;
  for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    set.push_back(std::make_unique<ScopedVariable>(variable, nullptr));
  }
  for (const auto &[variable, value] : c.locale) {
    set.push_back(std::make_unique<ScopedVariable>(variable, value));
  }
  const Outcome got = run("6 7", Stdout::pipe, {}, Stdin::pipe, {command::named_pipe(), c.pipe});
  EXPECT_EQ(got.out, "x = y = " + c.label + "42");
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.status, 0);
}

// Git Bash sets LANG, for instance to en_US.UTF-8; no locale is loaded, so its name decides.
INSTANTIATE_TEST_SUITE_P(
    Mintty, OnPipe,
    testing::Values(
        PipeCase{"Msys", msys_pty, {{"LANG", "en_US.UTF-8"}}, utf8},
        PipeCase{"Cygwin", cygwin_pty, {{"LANG", "en_US.UTF-8"}}, utf8},
        PipeCase{"NothingSet", msys_pty, {}, utf8},
        PipeCase{"CLocale", msys_pty, {{"LC_ALL", "C"}, {"LANG", "hu_HU.CP1250"}}, utf8},
        PipeCase{"NoCodeset", msys_pty, {{"LANG", "hu_HU"}}, utf8},
        PipeCase{"Latin2", msys_pty, {{"LANG", "hu_HU.ISO-8859-2"}}, byte_e9},
        PipeCase{"Cp1252", msys_pty, {{"LC_CTYPE", "de_DE.CP1252"}}, byte_e9},
        PipeCase{"LcAllOverLang",
                 msys_pty,
                 {{"LC_ALL", "pl_PL.iso88592"}, {"LANG", "en_US.UTF-8"}},
                 byte_e9},
        PipeCase{"Koi8r", msys_pty, {{"LANG", "ru_RU.KOI8-R"}}, plain_e},
        PipeCase{"Latin2ByItsOtherName", msys_pty, {{"LANG", "hu_HU.latin2"}}, byte_e9},
        PipeCase{"LongName", long_pty, {{"LANG", "en_US.UTF-8"}}, utf8},
        PipeCase{"DotInTheModifier", msys_pty, {{"LANG", "xx_XX@euro.ISO-8859-2"}}, utf8}),
    name_of);

// Pipes that are not mintty's terminal keep the byte 0xE9, in a UTF-8 locale as in any.
INSTANTIATE_TEST_SUITE_P(
    OtherPipes, OnPipe,
    testing::Values(PipeCase{"Anonymous", "-", {{"LANG", "en_US.UTF-8"}}, byte_e9},
                    PipeCase{"OtherName", "multiply-test-pipe", {{"LANG", "en_US.UTF-8"}}, byte_e9},
                    // Git Bash's `multiply.exe | cat`.
                    PipeCase{"MsysNotAPty",
                             "msys-0123456789abcdef-pipe-0x2A",
                             {{"LANG", "en_US.UTF-8"}},
                             byte_e9},
                    PipeCase{"FromMaster",
                             "msys-0123456789abcdef-pty0-from-master",
                             {{"LANG", "en_US.UTF-8"}},
                             byte_e9},
                    PipeCase{"FifteenHexDigits",
                             "msys-0123456789abcde-pty0-to-master",
                             {{"LANG", "en_US.UTF-8"}},
                             byte_e9},
                    PipeCase{"NoPtyNumber",
                             "msys-0123456789abcdef-pty-to-master",
                             {{"LANG", "en_US.UTF-8"}},
                             byte_e9},
                    PipeCase{"LongerThanAPtysName", longer, {{"LANG", "en_US.UTF-8"}}, byte_e9},
                    PipeCase{"MoreAfterMaster",
                             "msys-0123456789abcdef-pty0-to-master-2",
                             {{"LANG", "en_US.UTF-8"}},
                             byte_e9}),
    name_of);

} // namespace
} // namespace multiply_test
