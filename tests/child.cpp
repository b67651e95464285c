#include "child.hpp"

#include "command.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char **environ;

namespace multiply_test {
namespace {

[[noreturn]] void fail(const std::string &what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

void close_fd(int &fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// The tests may be started with a standard stream closed (CI gives no standard input); a pipe
// that landed on 0, 1 or 2 would then be clobbered while the child's streams are set up.
void open_standard_streams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && ::open("/dev/null", O_RDWR) == -1) {
      fail("open /dev/null");
    }
  }
}

// Both ends of a pipe, closed with it unless taken.
struct Pipe {
  int read = -1;
  int write = -1;

  Pipe() {
    std::array<int, 2> fds{};
    if (::pipe(fds.data()) == -1) {
      fail("pipe");
    }
    read = fds[0];
    write = fds[1];
    // The tests start no threads, so the descriptors cannot leak between pipe and fcntl.
    if (::fcntl(read, F_SETFD, FD_CLOEXEC) == -1 || ::fcntl(write, F_SETFD, FD_CLOEXEC) == -1) {
      const int error = errno;
      close(); // a constructor that throws gets no destructor
      errno = error;
      fail("pipe");
    }
  }
  ~Pipe() { close(); }
  Pipe(const Pipe &) = delete;
  Pipe &operator=(const Pipe &) = delete;

  void close() {
    close_fd(read);
    close_fd(write);
  }
};

void close_on_exec(int fd) {
  if (::fcntl(fd, F_SETFD, FD_CLOEXEC) == -1) {
    fail("fcntl");
  }
}

// The two ends of a TCP connection over loopback: `program`'s for the program, `test`'s for the
// test.
void connect_over_loopback(int &program, int &test) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener == -1) {
    fail("socket");
  }
  const auto closed = [](const int *fd) { ::close(*fd); };
  const std::unique_ptr<const int, decltype(closed)> owner(&listener, closed);
  close_on_exec(listener);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  auto *generic = reinterpret_cast<sockaddr *>(&address);
  if (::bind(listener, generic, size) == -1 || ::listen(listener, 1) == -1 ||
      ::getsockname(listener, generic, &size) == -1) {
    fail("listen on loopback");
  }
  program = ::socket(AF_INET, SOCK_STREAM, 0);
  if (program == -1) {
    fail("socket");
  }
  close_on_exec(program);
  if (::connect(program, generic, size) == -1) {
    fail("connect over loopback");
  }
  test = ::accept(listener, nullptr, nullptr);
  if (test == -1) {
    fail("accept");
  }
  close_on_exec(test);
}

// A new file in TMPDIR (or /tmp), already removed, so that it goes with its descriptor; `path` is
// the name it had.
int unnamed_file(std::string &path) {
  const char *folder = std::getenv("TMPDIR");
  path =
      std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/multiply-test-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd == -1) {
    fail("mkstemp " + path);
  }
  ::unlink(path.c_str());
  return fd;
}

} // namespace

Child::Child(Stdout where, const std::vector<std::string> &args, Stdin from,
             const std::vector<std::string> &runner, int file, off_t at)
    : where_(where), args_(args), from_(from), runner_(runner), file_(file), at_(at) {
  spawn();
}

void Child::spawn() {
  open_standard_streams();
  // A program that stops reading early must not kill the test with SIGPIPE. SIGXFSZ is ignored so
  // that a program can be started with it ignored, as a child keeps what its parent ignores.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);

  Pipe in;
  Pipe out;
  Pipe err;
  if (from_ == Stdin::connection) {
    in.close();
    connect_over_loopback(in.read, in.write);
  }
  // The test's end of standard input never blocks, so that a program that stops reading cannot
  // keep a write past its deadline.
  if (::fcntl(in.write, F_SETFL, O_NONBLOCK) == -1) {
    fail("fcntl");
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (where_ == Stdout::full_nonblocking_pipe) {
    if (::fcntl(out.write, F_SETFL, O_NONBLOCK) == -1) {
      fail("fcntl");
    }
    const std::array<char, 4096> nothing{};
    prefilled_ = 0;
    for (ssize_t n = 0; (n = ::write(out.write, nothing.data(), nothing.size())) > 0;) {
      prefilled_ += static_cast<std::size_t>(n);
    }
  }

  switch (from_) {
  case Stdin::nonblocking_pipe:
    // The flag is the open file's, which the test's end of the pipe does not share.
    if (::fcntl(in.read, F_SETFL, O_NONBLOCK) == -1) {
      fail("fcntl");
    }
    [[fallthrough]];
  case Stdin::pipe:
  case Stdin::connection:
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    break;
  case Stdin::file:
    // The program starts reading at `at`, wherever the test left the file.
    if (::lseek(file_, at_, SEEK_SET) == -1) {
      fail("lseek");
    }
    posix_spawn_file_actions_adddup2(&actions, file_, 0);
    break;
  case Stdin::directory:
    posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0);
    break;
  case Stdin::closed:
    posix_spawn_file_actions_addclose(&actions, 0);
    break;
  case Stdin::write_only:
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_WRONLY, 0);
    break;
  }
  switch (where_) {
  case Stdout::pipe:
  case Stdout::full_nonblocking_pipe:
  case Stdout::pipe_sigpipe_ignored:
  case Stdout::close_fails:
  case Stdout::taken_in_part:
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    break;
  case Stdout::dev_full:
  case Stdout::dev_full_close_fails:
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    break;
  case Stdout::closed:
    posix_spawn_file_actions_addclose(&actions, 1);
    break;
  case Stdout::limited_file: {
    // A new file, which the program alone writes.
    close_fd(limited_);
    std::string path;
    limited_ = unnamed_file(path);
    close_on_exec(limited_);
    posix_spawn_file_actions_adddup2(&actions, limited_, 1);
    break;
  }
  }
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);

  // The child gets SIGPIPE and SIGXFSZ back at their defaults, as it would from a shell, unless it
  // is to keep one ignored as the tests do.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t signals;
  sigemptyset(&signals);
  if (where_ != Stdout::pipe_sigpipe_ignored) {
    sigaddset(&signals, SIGPIPE);
  }
  if (where_ != Stdout::limited_file) {
    sigaddset(&signals, SIGXFSZ);
  }
  posix_spawnattr_setsigdefault(&attr, &signals);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words = command::words();
  words.insert(words.end() - 1, runner_.begin(), runner_.end());
  if (where_ == Stdout::close_fails || where_ == Stdout::dev_full_close_fails) {
    words.insert(words.begin(), command::close_fails());
  }
  if (where_ == Stdout::taken_in_part) {
    words.insert(words.begin(), command::writes_in_part());
  }
  words.insert(words.end(), args_.begin(), args_.end());
  std::vector<char *> argv;
  for (auto &word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  // posix_spawn sets no limit: the child inherits the test's own, lowered for the start alone. The
  // tests start no threads, and this one writes nothing meanwhile.
  rlimit size{};
  if (::getrlimit(RLIMIT_FSIZE, &size) == -1) {
    fail("getrlimit");
  }
  if (where_ == Stdout::limited_file) {
    const rlimit limited{static_cast<rlim_t>(file_size_limit), size.rlim_max};
    if (::setrlimit(RLIMIT_FSIZE, &limited) == -1) {
      fail("setrlimit");
    }
  }
  const int rc = posix_spawnp(&pid_, argv[0], &actions, &attr, argv.data(), environ);
  if (::setrlimit(RLIMIT_FSIZE, &size) == -1) {
    fail("setrlimit");
  }
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    errno = rc;
    fail("posix_spawn " + words[0]);
  }
  if (from_ == Stdin::pipe || from_ == Stdin::nonblocking_pipe || from_ == Stdin::connection) {
    in_ = std::exchange(in.write, -1);
  }
  if (where_ == Stdout::pipe || where_ == Stdout::full_nonblocking_pipe ||
      where_ == Stdout::pipe_sigpipe_ignored || where_ == Stdout::close_fails ||
      where_ == Stdout::taken_in_part) {
    out_ = std::exchange(out.read, -1);
  }
  err_ = std::exchange(err.read, -1);
}

Child::~Child() {
  close_fd(in_);
  close_fd(out_);
  close_fd(err_);
  close_fd(limited_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

template <class Done>
void Child::pump(std::string_view &pending, Done done,
                 std::chrono::steady_clock::time_point deadline) {
  while (!done() && (out_ >= 0 || err_ >= 0 || (!pending.empty() && in_ >= 0))) {
    std::array<pollfd, 3> fds{{{out_, POLLIN, 0}, {err_, POLLIN, 0}, {-1, POLLOUT, 0}}};
    if (!pending.empty()) {
      fds[2].fd = in_;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return;
    }
    if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) == -1) {
      if (errno == EINTR) {
        continue;
      }
      fail("poll");
    }
    std::array<char, 65536> buf{};
    const std::array<std::pair<int *, std::string *>, 2> readers{
        {{&out_, &out_buf_}, {&err_, &err_buf_}}};
    for (std::size_t k = 0; k < readers.size(); ++k) {
      auto [fd, text] = readers[k];
      if (*fd >= 0 && fds[k].revents != 0) {
        const ssize_t n = ::read(*fd, buf.data(), buf.size());
        if (n > 0) {
          text->append(buf.data(), static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          close_fd(*fd);
        }
      }
    }
    if (fds[2].fd >= 0 && fds[2].revents != 0) {
      const ssize_t n = ::write(in_, pending.data(), pending.size());
      if (n >= 0) {
        pending.remove_prefix(static_cast<std::size_t>(n));
      } else if (errno == EPIPE) {
        // The program has stopped reading; what it did not take stays unread, as it would.
        pending = {};
        close_fd(in_);
      } else if (errno != EINTR && errno != EAGAIN) {
        fail("write to the program");
      }
    }
  }
}

int Child::reap() {
  if (!status_) {
    int status = 0;
    if (::waitpid(pid_, &status, 0) == -1) {
      fail("waitpid");
    }
    pid_ = -1;
    status_ = status;
  }
  return *status_;
}

void Child::write(std::string_view bytes) {
  pump(
      bytes, [&] { return bytes.empty(); },
      std::chrono::steady_clock::now() + std::chrono::seconds(10));
  if (!bytes.empty()) {
    throw std::runtime_error("the program did not take its input");
  }
}

std::string Child::read_out(std::size_t n, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string_view none;
  pump(
      none, [&] { return out_buf_.size() >= out_seen_ + n; }, deadline);
  std::string got = out_buf_.substr(out_seen_, n);
  out_seen_ += got.size();
  return got;
}

long Child::peak_kib() const {
  // The high-water mark of the memory the program has mapped since its exec; unlike the exit's
  // resource usage, it does not count the test process's memory from before it.
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

std::chrono::milliseconds Child::cpu_time() const {
  // The user and system times, the 14th and 15th fields, after the name in parentheses, which may
  // hold blanks of its own.
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  const long ticks = ::sysconf(_SC_CLK_TCK);
  if (name_end == std::string::npos || ticks <= 0) {
    return std::chrono::milliseconds(-1);
  }
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  for (int k = 3; k <= 13 && fields >> field; ++k) {
  }
  long user = 0;
  long system = 0;
  if (!(fields >> user >> system)) {
    return std::chrono::milliseconds(-1);
  }
  return std::chrono::milliseconds((user + system) * 1000 / ticks);
}

void Child::stop_reading() { close_fd(out_); }

Outcome Child::finish(std::string_view input) {
  // Long enough for a sanitized build to count to 2^31.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  std::string_view pending = input;
  pump(
      pending,
      [&] {
        if (pending.empty()) {
          close_fd(in_);
        }
        return out_ < 0 && err_ < 0;
      },
      deadline);
  if (out_ >= 0 || err_ >= 0) {
    throw std::runtime_error("the program did not finish in time");
  }
  const int status = reap();
  if (limited_ >= 0) {
    std::array<char, 4096> buf{};
    for (ssize_t n = 0; (n = ::pread(limited_, buf.data(), buf.size(),
                                     static_cast<off_t>(out_buf_.size()))) > 0;) {
      out_buf_.append(buf.data(), static_cast<std::size_t>(n));
    }
  }
  if (command::windows()) {
    // Windows ends the lines of standard error with CR LF; standard output has no line ends.
    for (std::size_t at = 0; (at = err_buf_.find("\r\n", at)) != std::string::npos; ++at) {
      err_buf_.erase(at, 1);
    }
  }
  return {out_buf_, err_buf_, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

void Child::reset_input() {
  // A close that lingers for no time sends a reset in place of the end of the data.
  const linger at_once{1, 0};
  if (::setsockopt(in_, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once) == -1) {
    fail("setsockopt SO_LINGER");
  }
  close_fd(in_);
}

Outcome run(std::string_view input, Stdout where, const std::vector<std::string> &args, Stdin from,
            const std::vector<std::string> &runner) {
  return Child(where, args, from, runner).finish(input);
}

InputFile::InputFile(std::string_view contents, off_t at) {
  std::string path;
  fd_ = unnamed_file(path);
  for (off_t written = 0; written < static_cast<off_t>(contents.size());) {
    const std::string_view rest = contents.substr(static_cast<std::size_t>(written));
    const ssize_t n = ::pwrite(fd_, rest.data(), rest.size(), at + written);
    if (n == -1 && (errno == EFBIG || errno == EINVAL)) {
      unmade_ = path + " cannot be " + std::to_string(at + static_cast<off_t>(contents.size())) +
                " bytes long: " + std::strerror(errno);
      return;
    }
    if (n == -1) {
      fail("write " + path);
    }
    written += n;
  }
  // A hole costs nothing where the file system keeps it; where it would not, the test is not
  // worth gigabytes of a disk.
  struct stat status {};
  constexpr off_t most = 1 << 20;
  if (::fstat(fd_, &status) == 0 &&
      status.st_blocks * 512 > static_cast<off_t>(contents.size()) + most) {
    unmade_ = path + " is given blocks for its hole: the file system keeps no holes";
  }
}

InputFile::~InputFile() { ::close(fd_); }

off_t InputFile::offset() const { return ::lseek(fd_, 0, SEEK_CUR); }

ScopedVariable::ScopedVariable(const char *name, const char *value) : name_(name) {
  if (const char *old = std::getenv(name); old != nullptr) {
    old_ = old;
  }
  value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
}

ScopedVariable::~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

} // namespace multiply_test
