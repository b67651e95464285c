#include "child.hpp"
#include "command.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace multiply_test {
namespace {

using namespace std::string_literals;
using namespace std::chrono_literals;

const std::string result_label = "az eredm\xE9ny ";

struct Case {
  std::string name;
  std::string input;
  std::string out;
  std::string err;
  int status;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }
std::string name_of(const testing::TestParamInfo<Case> &p) { return p.param.name; }

// Both numbers read: both prompts, then the result line with nothing after its digits.
Case product(std::string name, std::string input, const std::string &z) {
  return {std::move(name), std::move(input), "x = y = " + result_label + z, "", 0};
}

// The read of `number` fails: the prompts written so far, one line on stderr, status 1.
Case failure(std::string name, std::string input, char number, const std::string &why) {
  std::string out = number == 'x' ? "x = " : "x = y = ";
  return {std::move(name), std::move(input), out, "multiply: "s + number + ": " + why + "\n", 1};
}

const std::string not_whole = "not a whole number";
const std::string out_of_range = "outside -2147483648..2147483647";
const std::string ended = "end of input";

class Dialogue : public testing::TestWithParam<Case> {};

void expect(const Case &c, const Outcome &got) {
  EXPECT_EQ(got.out, c.out);
  EXPECT_EQ(got.err, c.err);
  EXPECT_EQ(got.status, c.status);
}

void expect(const Case &c) { expect(c, run(c.input)); }

TEST_P(Dialogue, WritesExactlyTheseBytes) { expect(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Layouts, Dialogue,
    testing::Values(product("LineEnds", "3\n4\n", "12"), product("OneLine", "3 4", "12"),
                    product("CarriageReturns", "3\r\n4\r\n", "12"),
                    product("AllBlanks", " \t\v\f\r\n3 \t\v\f\r\n4", "12"),
                    product("RestUnread", "4\n3\n5 6 seven\n\x01", "12"),
                    product("LettersRightAfterY", "12 34abc", "408"),
                    product("PlusSign", "+7 2", "14"), product("LeadingZeros", "007 +0003", "21"),
                    product("MinusZero", "-0 5", "0"), product("NulAfterY", "6 7\0"s, "42")),
    name_of);

INSTANTIATE_TEST_SUITE_P(
    Products, Dialogue,
    testing::Values(product("NegativeX", "-5 3", "-15"), product("ZeroY", "7 0", "0"),
                    product("ZeroX", "0 100", "0"), product("NegativeY", "7 -3", "-21"),
                    product("BothNegative", "-7 -3", "21"),
                    product("MaxTimesTwoWraps", "2147483647 2", "-2"),
                    product("MinTimesTwoWraps", "-2147483648 2", "0"),
                    product("MinTimesOne", "-2147483648 1", "-2147483648"),
                    product("MinTimesMinusOneWraps", "-2147483648 -1", "-2147483648"),
                    product("MaxTimesMin", "2147483647 -2147483648", "-2147483648"),
                    product("LargestY", "1 2147483647", "2147483647"),
                    product("LargestYWraps", "2 2147483647", "-2"),
                    product("SmallestY", "-1 -2147483648", "-2147483648"),
                    product("SmallestYWraps", "3 -2147483648", "-2147483648")),
    name_of);

INSTANTIATE_TEST_SUITE_P(
    FailedReads, Dialogue,
    testing::Values(
        failure("EmptyInput", "", 'x', ended), failure("OnlyBlanks", " \n\t\r\n", 'x', ended),
        failure("EndsAfterX", "5", 'y', ended), failure("EndsAfterXLine", "5\n", 'y', ended),
        failure("SignThenEnd", "3 -", 'y', ended), failure("WordForX", "abc 4", 'x', not_whole),
        failure("LettersRightAfterX", "12abc", 'y', not_whole),
        failure("DecimalPoint", "3.7", 'y', not_whole),
        failure("HexPrefix", "0x1A", 'y', not_whole),
        failure("DigitGrouping", "1,000", 'y', not_whole),
        failure("SignThenBlank", "- 5 3", 'x', not_whole),
        failure("DoubleSign", "3 +-4", 'y', not_whole), failure("NulForX", "\0 3"s, 'x', not_whole),
        failure("AccentedLetter", "\xE9 3", 'x', not_whole),
        // The highest byte is a byte like any, not the end of the input.
        failure("ByteFF", "3 \xFF", 'y', not_whole),
        failure("OneAboveMax", "2147483648 1", 'x', out_of_range),
        failure("OneBelowMin", "-2147483649 1", 'x', out_of_range),
        // Its first ten digits would fit: a reader that kept one digit fewer would take them.
        failure("ElevenDigitsBelowMin", "-10000000000 1", 'x', out_of_range),
        failure("FarAboveMaxForY", "3 99999999999999999999999", 'y', out_of_range),
        failure("FarBelowMinAtEnd", "3 -99999999999999999999999", 'y', out_of_range),
        // Ctrl-Z ends text input on Windows, as its users expect; elsewhere it is just a byte.
        failure("CtrlZ",
                "5\x1A"
                "7 3",
                'y', command::windows() ? ended : not_whole)),
    name_of);

// On Windows, nothing after a Ctrl-Z is read, not even what comes later, in a read of its own;
// elsewhere the Ctrl-Z is a byte that is no digit.
TEST(Dialogue, ReadsNothingThatComesAfterACtrlZ) {
  Child child;
  EXPECT_EQ(child.read_out(4, 5s), "x = ");
  child.write("5\x1A");
  EXPECT_EQ(child.read_out(4, 5s), "y = ");
  expect(failure("", "", 'y', command::windows() ? ended : not_whole), child.finish("7 3"));
}

// Megabytes of input, more than any buffer or pipe holds at once. Built inside the tests so that
// only the tests that need them pay for them.
TEST(LargeInput, MillionsOfLeadingZeros) {
  const std::string zeros(4'000'000, '0');
  expect(product("", zeros + "7 " + zeros + "6", "42"));
}

TEST(LargeInput, MillionsOfBlanks) {
  expect(product("", std::string(3'000'000, ' ') + "7" + std::string(3'000'000, '\n') + "6", "42"));
}

TEST(LargeInput, MegabytesLeftUnread) {
  expect(product("", "6 7\n" + std::string(8'000'000, 'z'), "42"));
}

TEST(LargeInput, MillionsOfDigits) {
  std::string digits(4'000'000, '0');
  digits[0] = '1';
  expect(failure("", digits, 'x', out_of_range));
}

// Reading a number must not hold on to what it has read. The program is kept waiting for more at
// each step, so that its memory can be seen while it is still running: 32 million leading zeros,
// as many blanks, and a number of as many digits take no more memory than the program had at its
// first prompt.
TEST(LargeInput, NeedsNoMoreMemoryThanAShortNumber) {
  Child child;
  EXPECT_EQ(child.read_out(4, 5s), "x = ");
  const long at_start = child.peak_kib();
  if (at_start < 0) {
    GTEST_SKIP() << "the system does not show a process's peak memory";
  }
  const std::size_t length = 32'000'000;
  child.write(std::string(length, '0') + "7 ");
  EXPECT_EQ(child.read_out(4, 5s), "y = ");
  child.write(std::string(length, ' '));
  EXPECT_LT(child.peak_kib(), at_start + 4096) << "after the leading zeros and the blanks";
  std::string digits(length, '0');
  digits[0] = '1';
  child.write(digits);
  EXPECT_LT(child.peak_kib(), at_start + 4096) << "after the digits";
  const Outcome got = child.finish();
  EXPECT_EQ(got.err, "multiply: y: " + out_of_range + "\n");
  EXPECT_EQ(got.status, 1);
}

// `message` on standard error, ending in the system's reason for a failure and a line end.
void expect_reason(const std::string &err, const std::string &message, const std::string &reason) {
  if (command::windows() || !command::glibc()) {
    // Windows and C libraries other than glibc give reasons of their own, and an emulator others
    // again; but there must be one.
    ASSERT_TRUE(err.starts_with(message) && err.ends_with("\n")) << err;
    const std::string given = err.substr(message.size(), err.size() - message.size() - 1);
    EXPECT_FALSE(given.empty() || given == "No error" || given == "Success" ||
                 given.starts_with("Unknown error"))
        << "no reason in: " << err;
  } else {
    EXPECT_EQ(err, message + reason + "\n");
  }
}

// A standard stream that the program cannot use, and the system's reason for it.
template <class Where> struct Broken {
  std::string name;
  Where where;
  std::string reason;
};

template <class Where> void PrintTo(const Broken<Where> &b, std::ostream *os) { *os << b.name; }

template <class Where> std::string broken_name(const testing::TestParamInfo<Broken<Where>> &p) {
  return p.param.name;
}

class UnreadableInput : public testing::TestWithParam<Broken<Stdin>> {};

// A standard input that cannot be read is not the end of the input: the message gives the
// system's reason.
TEST_P(UnreadableInput, IsReportedWithTheSystemsReason) {
  const Outcome got = run("", Stdout::pipe, {}, GetParam().where);
  EXPECT_EQ(got.out, "x = ");
  expect_reason(got.err, "multiply: x: read error: ", GetParam().reason);
  EXPECT_EQ(got.status, 1);
}

// A read that fails after a number's digits fails the number: what came before the failure is no
// number of its own, as it may have been cut short.
TEST(UnreadableInput, FailsTheNumberThatAReadErrorCutShort) {
  Child child(Stdout::pipe, {}, Stdin::connection);
  child.write("5 7");
  EXPECT_EQ(child.read_out(8, 5s), "x = y = ");
  // Long enough for the program to wait for more after the 7.
  std::this_thread::sleep_for(300ms);
  child.reset_input();
  const Outcome got = child.finish();
  EXPECT_EQ(got.out, "x = y = ");
  expect_reason(got.err, "multiply: y: read error: ", "Connection reset by peer");
  EXPECT_EQ(got.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stdin, UnreadableInput,
    testing::Values(Broken<Stdin>{"Directory", Stdin::directory, "Is a directory"},
                    Broken<Stdin>{"Closed", Stdin::closed, "Bad file descriptor"},
                    Broken<Stdin>{"WriteOnly", Stdin::write_only, "Bad file descriptor"}),
    broken_name<Stdin>);

// Only a terminal gets the label in another form: the programs that read a pipe rely on the byte
// 0xE9, in a UTF-8 locale, in one without é and where no locale was set up alike.
TEST(Dialogue, WritesTheByteE9ToAPipeInEveryLocale) {
  const ScopedVariable all("LC_ALL", nullptr);
  const ScopedVariable ctype("LC_CTYPE", nullptr);
  for (const char *lang :
       {"C.UTF-8", "en_US.UTF-8", "ru_RU.KOI8-R", static_cast<const char *>(nullptr)}) {
    SCOPED_TRACE(lang != nullptr ? lang : "no LANG");
    const ScopedVariable set("LANG", lang);
    expect(product("", "6 7", "42"));
  }
}

TEST(Dialogue, IgnoresItsArguments) {
  const Outcome got = run("6 7", Stdout::pipe, {"--help", "-x", "5"});
  EXPECT_EQ(got.out, "x = y = " + result_label + "42");
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.status, 0);
}

// Answers each prompt only once it has arrived, so a prompt still held in a buffer while the
// program waits for its number shows as a prompt that never came.
Outcome answer_prompts(std::string_view x_answer, std::string_view y_answer) {
  Child child;
  EXPECT_EQ(child.read_out(4, 5s), "x = ");
  child.write(x_answer);
  EXPECT_EQ(child.read_out(4, 5s), "y = ");
  return child.finish(y_answer);
}

TEST(Dialogue, ShowsEachPromptBeforeWaiting) {
  expect(product("", "", "12"), answer_prompts("3\n", "4\n"));
}

TEST(Dialogue, ShowsEachPromptBeforeAFailedRead) {
  expect(failure("", "", 'y', not_whole), answer_prompts("3\n", "four\n"));
}

// On Windows, a pipe is non-blocking where a process that shares it has made it PIPE_NOWAIT. A
// helper does so for the program's standard `stream` ("input" or "output"), keeps the program
// waiting there for `wait` once it has started, and writes to a file the CPU time that the program
// used meanwhile, and for output how soon the program wrote once it had room again.
class NowaitPipe {
public:
  NowaitPipe(const char *stream, std::chrono::milliseconds wait)
      : cpu_(testing::TempDir() + "multiply-nowait-cpu-" + stream + "-" +
             std::to_string(::getpid())) {
    std::remove(cpu_.c_str());
    if (command::windows() && command::nonblocking_pipe() != nullptr) {
      runner_ = {command::nonblocking_pipe(), stream, std::to_string(wait.count()), cpu_};
    }
  }
  ~NowaitPipe() { std::remove(cpu_.c_str()); }
  NowaitPipe(const NowaitPipe &) = delete;
  NowaitPipe &operator=(const NowaitPipe &) = delete;

  // The helper and its arguments, for a Windows program; none for another, or where no MinGW-w64
  // compiler made it.
  const std::vector<std::string> &runner() const { return runner_; }
  // The CPU time that the helper measured, or a negative time where it measured none.
  std::chrono::milliseconds cpu() const { return measured(0); }
  // For output, the time from the start of the drain to the program's next bytes, or a negative
  // time where it measured none.
  std::chrono::milliseconds answered() const { return measured(1); }

private:
  // The helper's measure `k`, in the order the file holds them.
  std::chrono::milliseconds measured(int k) const {
    std::ifstream file(cpu_);
    long ms = -1;
    for (int read = 0; read <= k; ++read) {
      file >> ms;
    }
    return std::chrono::milliseconds(file ? ms : -1);
  }

  std::string cpu_;
  std::vector<std::string> runner_;
};

// The program waits without spinning: the CPU time it uses while it waits is under a twentieth of
// the wait.
void expect_idle(std::chrono::milliseconds used, std::chrono::milliseconds wait) {
  EXPECT_LT(used, wait / 20) << "of CPU time while it waited " << wait.count() << " ms";
}

// How long a non-blocking pipe keeps the program waiting before its data or its room comes: just
// past the 1.023 s at which a pause that went on doubling from 1 ms would wake, to wake next only
// at 2.047 s; a pause of a second would wake at 2 s.
constexpr auto nowait_wait = 1100ms;

// The program goes on soon after a non-blocking pipe's data or room comes, `answered` after. On
// Windows, the manual gives it 32 ms, and a tick of the system's timer (15.6 ms) more; the bound
// leaves room for wine and a busy machine, and is far below the most of a second that a longer
// pause would take.
void expect_soon(std::chrono::milliseconds answered, const char *after) {
  EXPECT_LT(answered.count(), 250) << "ms after " << after;
}

// A parent that shares its standard input may have left it non-blocking: the program waits for
// input there as anywhere, rather than take "nothing yet" for a failure, and goes on once it comes.
TEST(Dialogue, WaitsForANonBlockingInputThatComesLate) {
  const auto wait = nowait_wait;
  const NowaitPipe nowait("input", wait);
  if (command::windows()) {
    ASSERT_FALSE(nowait.runner().empty())
        << "no MinGW-w64 compiler made the helper that leaves a pipe non-blocking";
  }
  Child child(Stdout::pipe, {}, command::windows() ? Stdin::pipe : Stdin::nonblocking_pipe,
              nowait.runner());
  EXPECT_EQ(child.read_out(4, 5s), "x = ");
  // Long enough for the program to have read nothing yet. On Windows the helper holds the input
  // back as long, and measures.
  const auto before = child.cpu_time();
  std::this_thread::sleep_for(wait);
  const auto after = child.cpu_time();
  const auto sent = std::chrono::steady_clock::now();
  child.write("6 ");
  EXPECT_EQ(child.read_out(4, 5s), "y = ");
  expect_soon(std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - sent),
              "the data came, for the prompt");
  std::this_thread::sleep_for(300ms);
  const Outcome got = child.finish("7");
  expect(product("", "", "42"), got);
  if (command::windows()) {
    ASSERT_GE(nowait.cpu().count(), 0) << "the helper measured no CPU time: " << got.err;
    expect_idle(nowait.cpu(), wait);
  } else if (before.count() >= 0 && after.count() >= 0) {
    expect_idle(after - before, wait);
  }
}

// A standard output that cannot be written, for an input that is read whole or one whose read
// fails: a failure of the one is no reason to keep quiet about the other.
struct Lost {
  std::string name;
  Stdout where;
  std::string input;
  std::string read_failure; // the line for the read that failed, or empty
  std::string reason;
  std::string out = {}; // what reached the output before it was lost
};

void PrintTo(const Lost &c, std::ostream *os) { *os << c.name; }

// Skips the test where the program's close of standard output cannot be made to fail.
void skip_unless_close_can_fail(Stdout where) {
  if (where != Stdout::close_fails && where != Stdout::dev_full_close_fails) {
    return;
  }
  if (command::close_fails() == nullptr) {
    GTEST_SKIP() << "needs seccomp, to make the close of standard output fail";
  }
  if (command::windows()) {
    // Wine closes a Windows program's handles in its own processes.
    GTEST_SKIP() << "needs a program whose close is its own system call, not "
                 << command::words().back();
  }
}

class LostOutput : public testing::TestWithParam<Lost> {};

// A reader that is slow to take its pipe, shared and left non-blocking, leaves the program no room
// for a while: it waits for room, rather than take "no room yet" for a lost write.
TEST(LostOutput, IsNotAFullNonBlockingPipe) {
  if (command::windows()) {
    // The helper fills the pipe once the first prompt has come, so that the second finds it full,
    // and drains it after the wait.
    const auto wait = nowait_wait;
    const NowaitPipe nowait("output", wait);
    ASSERT_FALSE(nowait.runner().empty())
        << "no MinGW-w64 compiler made the helper that leaves a pipe non-blocking";
    const Outcome got = run("6 7", Stdout::pipe, {}, Stdin::pipe, nowait.runner());
    expect(product("", "", "42"), got);
    ASSERT_GE(nowait.cpu().count(), 0) << "the helper measured no CPU time: " << got.err;
    expect_idle(nowait.cpu(), wait);
    ASSERT_GE(nowait.answered().count(), 0) << "the helper measured no answer: " << got.err;
    expect_soon(nowait.answered(), "the pipe had room, for the second prompt");
    return;
  }
  Child child(Stdout::full_nonblocking_pipe);
  // Long enough for the program to find the pipe full. Its prompt comes once the pipe has room,
  // before any input: the program waits for its output, not for its input.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(child.read_out(child.prefilled() + 4, 5s),
            std::string(child.prefilled(), '\0') + "x = ");
  Outcome got = child.finish("6 7");
  got.out.erase(0, child.prefilled());
  expect(product("", "", "42"), got);
}

// An output that takes each write in part, as a socket may: the rest follows, and every byte
// arrives once, in order.
TEST(Output, ArrivesWholeWhereEachWriteIsTakenInPart) {
  if (command::writes_in_part() == nullptr) {
    GTEST_SKIP() << "needs seccomp, to take the writes of standard output in part";
  }
  expect(product("", "", "42"), run("6 7", Stdout::taken_in_part));
}

TEST_P(LostOutput, IsReportedWithTheSystemsReason) {
  const Lost &c = GetParam();
  skip_unless_close_can_fail(c.where);
  if (IsSkipped()) {
    return;
  }
  const Outcome got = run(c.input, c.where);
  EXPECT_EQ(got.out, c.out);
  expect_reason(got.err, c.read_failure + "multiply: write error: ", c.reason);
  EXPECT_EQ(got.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Stdout, LostOutput,
    testing::Values(
        Lost{"DevFull", Stdout::dev_full, "3 4", "", "No space left on device"},
        Lost{"Closed", Stdout::closed, "3 4", "", "Bad file descriptor"},
        Lost{"DevFullAfterAWord", Stdout::dev_full, "abc", "multiply: x: " + not_whole + "\n",
             "No space left on device"},
        Lost{"ClosedAtTheEndOfInput", Stdout::closed, "", "multiply: x: " + ended + "\n",
             "Bad file descriptor"},
        // Every write failed before the close did: the first failure is the one told.
        Lost{"FirstReasonKept", Stdout::dev_full_close_fails, "3 4", "", "No space left on device"},
        // The file has room for the start of the result alone: the write of the rest fails.
        Lost{"FileSizeLimitInTheResult", Stdout::limited_file, "3 4", "", "File too large",
             ("x = y = " + result_label + "12").substr(0, file_size_limit)}),
    [](const testing::TestParamInfo<Lost> &p) { return p.param.name; });

// A reader that goes away before the result, as head does once it has what it wants: the program
// ends by SIGPIPE as every filter does, with no message, or, where SIGPIPE is ignored, says that
// the write failed.
struct Gone {
  std::string name;
  Stdout where;
  std::string err;
  int status;
};

void PrintTo(const Gone &c, std::ostream *os) { *os << c.name; }

class ReaderGone : public testing::TestWithParam<Gone> {};

TEST_P(ReaderGone, BeforeTheResult) {
  const Gone &c = GetParam();
  if (c.where == Stdout::pipe && command::windows()) {
    GTEST_SKIP() << "a Windows program gets no SIGPIPE";
  }
  Child child(c.where);
  child.write("3 ");
  EXPECT_EQ(child.read_out(8, 5s), "x = y = ");
  child.stop_reading();
  const Outcome got = child.finish("4");
  EXPECT_EQ(got.out, "x = y = ");
  // Every C library and Windows say the same of a pipe with no reader.
  EXPECT_EQ(got.err, c.err);
  EXPECT_EQ(got.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Stdout, ReaderGone,
                         testing::Values(Gone{"SigpipeAtItsDefault", Stdout::pipe, "", 128 + 13},
                                         Gone{"SigpipeIgnored", Stdout::pipe_sigpipe_ignored,
                                              "multiply: write error: Broken pipe\n", 1}),
                         [](const testing::TestParamInfo<Gone> &p) { return p.param.name; });

// Every write seemed to succeed, and only the close tells that the output was lost.
TEST(LostOutput, IsReportedWhenOnlyTheCloseFails) {
  skip_unless_close_can_fail(Stdout::close_fails);
  if (IsSkipped()) {
    return;
  }
  const Outcome got = run("3 4", Stdout::close_fails);
  EXPECT_EQ(got.out, "x = y = " + result_label + "12");
  expect_reason(got.err, "multiply: write error: ", "Input/output error");
  EXPECT_EQ(got.status, 1);
}

} // namespace
} // namespace multiply_test

namespace multiply_test {
namespace {

// From a file, the program leaves the file right after the last character it used, however it
// ends, so that a program that reads the file after it goes on from there. The file may stand far
// into it, past where a 32-bit offset reaches, when the program starts.
struct FileCase {
  Case c;
  off_t left; // where the file stands once the program has ended, from where it stood at the start
  off_t at = 0;
  Stdout where = Stdout::pipe;
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.c.name; }

class FromAFile : public testing::TestWithParam<FileCase> {};

TEST_P(FromAFile, IsLeftRightAfterWhatWasUsed) {
  const FileCase &c = GetParam();
  const InputFile file(c.c.input, c.at);
  if (!file.unmade().empty()) {
    GTEST_SKIP() << file.unmade();
  }
  const Outcome got = Child(c.where, {}, Stdin::file, {}, file.fd(), c.at).finish();
  EXPECT_EQ(file.offset() - c.at, c.left);
  if (c.where == Stdout::dev_full) {
    expect_reason(got.err, "multiply: write error: ", "No space left on device");
    EXPECT_EQ(got.status, 1);
  } else {
    expect(c.c, got);
  }
}

// More than a C library reads ahead at once.
const std::string long_rest(30'000, 'z');
const std::string long_blanks(10'000, ' ');
// y's digits across the end of the first block read.
const std::string y_across_a_block = "7" + std::string(4'093, ' ') + "1234 rest";

constexpr off_t gib = off_t{1} << 30;

// Ctrl-Z ends the input on Windows and is left unread; elsewhere it is a byte that is no digit, and
// left unread too.
const std::string after_ctrl_z = command::windows() ? ended : not_whole;

INSTANTIATE_TEST_SUITE_P(
    Files, FromAFile,
    testing::Values(FileCase{product("UnixLineEnds", "6\n7\nrest\n", "42"), 3},
                    FileCase{product("DosLineEnds", "6\r\n7\r\nrest\r\n", "42"), 4},
                    FileCase{product("RestOnTheLine", "6 7rest\n", "42"), 3},
                    FileCase{product("LongRest", "6 7\n" + long_rest, "42"), 3},
                    FileCase{product("LongBlanks", long_blanks + "6\r\n7\r\n" + long_rest, "42"),
                             10'004},
                    FileCase{product("YAcrossABlock", y_across_a_block, "8638"), 4'098},
                    FileCase{failure("WordForX", "six 7\n", 'x', not_whole), 0},
                    FileCase{failure("WordForY", "6\r\nseven\r\n", 'y', not_whole), 3},
                    FileCase{failure("SignThenBlank", "- 5\n", 'x', not_whole), 1},
                    FileCase{failure("OutOfRange", "6 99999999999 rest", 'y', out_of_range), 13},
                    FileCase{failure("EndOfInput", "6\n", 'y', ended), 2},
                    FileCase{{"WriteError", "6 7rest\n", "", "", 1}, 3, 0, Stdout::dev_full},
                    FileCase{failure("CtrlZ",
                                     "5\x1A"
                                     "7 3",
                                     'y', after_ctrl_z),
                             1},
                    FileCase{failure("BlankThenCtrlZ", "5 \x1A rest", 'y', after_ctrl_z), 2}),
    [](const testing::TestParamInfo<FileCase> &p) { return p.param.c.name; });

// Far into a sparse file, where an offset of 32 bits no longer reaches: past 2 GiB, with x before
// 2 GiB and y after it, across 4 GiB, and past 5 GiB.
INSTANTIATE_TEST_SUITE_P(
    FarIntoAFile, FromAFile,
    testing::Values(
        FileCase{product("PastTwoGiB", y_across_a_block, "8638"), 4'098, 3 * gib},
        FileCase{product("XBeforeTwoGiBYAfter", y_across_a_block, "8638"), 4'098, 2 * gib - 4'094},
        FileCase{product("AcrossFourGiB", y_across_a_block, "8638"), 4'098, 4 * gib - 4'094},
        FileCase{product("PastFiveGiB", "6 7 rest", "42"), 3, 5 * gib + 1}),
    [](const testing::TestParamInfo<FileCase> &p) { return p.param.c.name; });

} // namespace
} // namespace multiply_test
