#pragma once

#include <bit>
#include <string>
#include <vector>

// The program that the suites run, named when they run rather than when they are built, so
// that one build of the tests runs against any build of the program.
namespace multiply_test::command {

// The program and any leading words, such as an emulator: MULTIPLY_TEST_COMMAND from the
// environment, a ;-separated list as the CMake variable of that name is, where it is set and not
// empty; else the command configured; else the multiply built here.
const std::vector<std::string> &words();

// Whether it is a Windows program, whose standard error ends its lines with CR LF.
bool windows();
// What a program's file says of the machine and the C library it was built for. Any file that is
// not ELF, a Mach-O or a Windows program, is taken for one of this machine's byte order, and not
// for glibc's, whose start files mark every program with an ABI tag, which musl's do not.
struct Build {
  bool big_endian = std::endian::native == std::endian::big;
  bool glibc = false;
};
Build inspect(const std::string &path);

// Whether the program is built against glibc, whose locales it can load and whose reasons for a
// failure it gives.
bool glibc();
// Whether the program is for a big-endian machine, which reads locales made in its byte order.
bool big_endian();

// The multiply built beside the tests, and whether the tests themselves are built against glibc,
// as it is.
const char *built();
bool built_here_with_glibc();

// The first word that names a file (it holds a /) that does not exist, or an empty string.
std::string missing_file();

// The helper that runs the command with its close of standard output failing, or nullptr.
const char *close_fails();
// The helper that runs the command with each write to its standard output taken in part, or
// nullptr.
const char *writes_in_part();
// The Windows helper that runs the command with its output on a named pipe, or nullptr.
const char *named_pipe();
// The Windows helper that runs the command on a console of its own and reads the console back,
// or nullptr.
const char *console();
// The Windows helper that runs the command with its standard input or output on a pipe left
// non-blocking, keeps it waiting there and tells the CPU time it used meanwhile, or nullptr.
const char *nonblocking_pipe();

} // namespace multiply_test::command
