#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace multiply_test {

// Where the program's standard input comes from: a pipe, one left non-blocking as a process that
// shares it may leave it, a TCP connection over loopback that the test can reset, a file given as
// a descriptor, or one that cannot be read.
enum class Stdin { pipe, nonblocking_pipe, connection, file, directory, closed, write_only };

// Where the program's standard output goes. full_nonblocking_pipe is a pipe left non-blocking and
// already full of NUL bytes, as a slow reader may leave a shared one. pipe_sigpipe_ignored is a
// pipe for a program started with SIGPIPE ignored, as some shells and services start theirs. With
// close_fails, the program's close of it fails with EIO, as NFS or a full disk quota may fail it
// (Linux only): on a pipe, or on /dev/full, where every write has failed before for another reason.
// limited_file is a file that the program may make no longer than file_size_limit bytes
// (RLIMIT_FSIZE, as `ulimit -f` sets), for a program started with SIGXFSZ ignored, so that a write
// past the limit fails with EFBIG rather than end it; what the file holds is the outcome's output.
// taken_in_part is a pipe that takes each write in part, its first half, as a socket may (Linux
// only, through writes_in_part).
enum class Stdout {
  pipe,
  full_nonblocking_pipe,
  pipe_sigpipe_ignored,
  dev_full,
  closed,
  close_fails,
  dev_full_close_fails,
  limited_file,
  taken_in_part
};

// The size limit of Stdout::limited_file: past both prompts and into the result, so that the write
// of the result is cut short, and only the write that follows it can fail.
constexpr off_t file_size_limit = 13;

struct Outcome {
  std::string out;
  std::string err;
  int status; // the exit status, or 128 + the signal that ended the program
};

// The built program running as a child, with pipes on its standard streams. Input is written
// while output is read, so that neither side can block the other.
class Child {
public:
  // `runner` is a program and its arguments that run the program in their turn, placed right
  // before it, after any emulator. `file` is the descriptor that Stdin::file gives the program,
  // standing at `at`.
  explicit Child(Stdout where = Stdout::pipe, const std::vector<std::string> &args = {},
                 Stdin from = Stdin::pipe, const std::vector<std::string> &runner = {},
                 int file = -1, off_t at = 0);
  ~Child();
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  // Writes all of `bytes` to the program's standard input.
  void write(std::string_view bytes);
  // Waits up to `timeout` for `n` more bytes of standard output and returns those that came.
  std::string read_out(std::size_t n, std::chrono::milliseconds timeout);
  // The most memory the program has held at once since it started, in KiB, or -1 where the
  // system does not tell.
  long peak_kib() const;
  // The CPU time the program has used so far, or a negative time where the system does not tell.
  std::chrono::milliseconds cpu_time() const;
  // How many NUL bytes filled Stdout::full_nonblocking_pipe before the program started.
  std::size_t prefilled() const { return prefilled_; }
  // Closes the test's end of standard output, as a reader that has what it wants goes away.
  void stop_reading();
  // Writes `input`, ends standard input, reads to the end and waits for the exit.
  Outcome finish(std::string_view input = {});
  // Resets the connection of Stdin::connection, so that the program's next read of it fails.
  void reset_input();

private:
  void spawn();
  // Waits for the program to end, once, and returns its wait status.
  int reap();
  // Moves bytes until `done` holds, the program closes its output, or the deadline passes.
  template <class Done>
  void pump(std::string_view &pending, Done done, std::chrono::steady_clock::time_point deadline);

  Stdout where_;
  std::vector<std::string> args_;
  Stdin from_;
  std::vector<std::string> runner_;
  int file_;
  off_t at_;
  std::size_t prefilled_ = 0;
  std::optional<int> status_; // the wait status, once the program has been reaped
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  int limited_ = -1; // the file of Stdout::limited_file
  std::string out_buf_;
  std::string err_buf_;
  std::size_t out_seen_ = 0;
};

// Runs the program once with `input` as its whole standard input.
Outcome run(std::string_view input, Stdout where = Stdout::pipe,
            const std::vector<std::string> &args = {}, Stdin from = Stdin::pipe,
            const std::vector<std::string> &runner = {});

// A file for standard input, which the program shares with the test: `contents` at `at`, after a
// hole where the file system keeps one, and nothing after them. Removed when it goes.
class InputFile {
public:
  InputFile(std::string_view contents, off_t at);
  ~InputFile();
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  int fd() const { return fd_; }
  // Why the file could not be made as asked, or an empty string: a file system that cannot hold a
  // file that long, or that would fill the hole with blocks.
  const std::string &unmade() const { return unmade_; }
  // Where the file stands now.
  off_t offset() const;

private:
  int fd_ = -1;
  std::string unmade_;
};

// Sets an environment variable of the tests, and so of the programs they start, for one scope;
// nullptr removes it.
class ScopedVariable {
public:
  ScopedVariable(const char *name, const char *value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable &) = delete;
  ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
  const char *name_;
  std::optional<std::string> old_;
};

} // namespace multiply_test
