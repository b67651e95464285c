// Standard output's rules, with a system of the test's own in place of the real one: a write that
// fails once, where the next would succeed, as a device may fail one write and take the next.
#include "output.hpp"
#include "system.hpp"

#include <cerrno>
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace multiply::system {

// What the system answers each write in turn (0 for success, when none is left), what it was
// given to write, and what it answers the close.
std::deque<int> answers;
std::string written;
int close_answer = 0;

int write(std::string_view bytes) {
  int answer = 0;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  if (answer == 0) {
    written += bytes;
  }
  return answer;
}

int close_output() { return close_answer; }

} // namespace multiply::system

namespace {

namespace output = multiply::output;
namespace system = multiply::system;

// Each test starts as a run does: nothing held or failed, and a system that takes every write.
class Output : public testing::Test {
protected:
  void SetUp() override {
    system::answers.clear();
    system::close_answer = 0;
    output::close();
    system::written.clear();
  }
};

// Pieces that do not fit the buffer, alone or after what it holds, arrive whole and in order.
TEST_F(Output, SendsWhatDoesNotFitInParts) {
  std::string longer;
  for (int byte = 0; byte < 1000; ++byte) {
    longer += static_cast<char>(byte % 251); // no piece of the buffer's size repeats another
  }
  output::write("x = ");
  output::write(longer);
  output::write("y = ");
  EXPECT_EQ(output::close(), 0);
  EXPECT_EQ(system::written, "x = " + longer + "y = ");
}

// After a failed write nothing more is sent, so that what arrived is the output's beginning with
// no gap in it; and the first failure is the one told, not a later one of the close's.
TEST_F(Output, StopsAtTheFirstFailureAndTellsIt) {
  system::answers = {0, EIO, 0};
  system::close_answer = EBADF;
  output::write("x = ");
  output::flush();
  output::write("y = ");
  output::flush();
  output::write("az eredm\xE9ny 42");
  EXPECT_EQ(output::close(), EIO);
  EXPECT_EQ(system::written, "x = ");
}

} // namespace
