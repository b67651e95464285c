#include "command.hpp"

#include <bit>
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

// Run before the tests that start the program, which do not run where it fails: a program that is
// not there would fail each of them as a start that went wrong.
TEST(TestCommand, NamesFilesThatExist) {
  if (const std::string missing = command::missing_file(); !missing.empty()) {
    FAIL() << missing << " does not exist; the tests run " << joined(command::words())
           << ": build it, or name another program in MULTIPLY_TEST_COMMAND";
  }
}

// The skips of the sessions that need glibc's locales, and the locales given to each program, rest
// on what the program's file says: read from the multiply built here, it must say what the tests
// were built with.
TEST(TestCommand, ReadsTheMachineAndTheCLibraryOfAProgram) {
  const command::Build build = command::inspect(command::built());
  EXPECT_EQ(build.big_endian, std::endian::native == std::endian::big) << command::built();
  EXPECT_EQ(build.glibc, command::built_here_with_glibc()) << command::built();
}

} // namespace
