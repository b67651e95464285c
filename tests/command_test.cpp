#include "command.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

namespace command = multiply_test::command;

std::string joined(const std::vector<std::string> &words) {
  std::string all;
  for (const std::string &word : words) {
    all += (all.empty() ? "" : ";") + word;
  }
  return all;
}

// Run before the other tests, which do not run where it fails: a program that is not there would
// fail each of them as a start that went wrong.
TEST(TestCommand, NamesFilesThatExist) {
  if (const std::string missing = command::missing_file(); !missing.empty()) {
    FAIL() << missing << " does not exist; the tests run " << joined(command::words())
           << ": build it, or name another program in MULTIPLY_TEST_COMMAND";
  }
}

} // namespace
