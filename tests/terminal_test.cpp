#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

const std::string result_label = "az eredm\xE9ny ";

// The program on a pseudo-terminal, as a person at a keyboard has it: what is typed is echoed by
// the terminal, and the screen is the output of both the program and the echo.
class Terminal {
public:
  Terminal() {
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == -1) {
      throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
      std::signal(SIGPIPE, SIG_DFL);
      ::execl(MULTIPLY_PATH, MULTIPLY_PATH, nullptr);
      ::_exit(127);
    }
  }
  ~Terminal() {
    ::close(master_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;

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

  bool running() { return ::waitpid(pid_, &status_, WNOHANG) == 0; }

  // The rest of the screen once the program has ended, and its exit status.
  std::pair<std::string, int> finish() {
    std::string rest = read_until("", 10s);
    if (pid_ > 0 && ::waitpid(pid_, &status_, 0) == pid_) {
      pid_ = -1;
    }
    return {rest, WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_)};
  }

private:
  pid_t pid_ = -1;
  int master_ = -1;
  int status_ = 0;
  bool open_ = true;
};

TEST(Terminal, ShowsEachPromptAndTheResult) {
  Terminal t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  // Nothing more comes and the program is still there: it waits for the number.
  EXPECT_EQ(t.read_until("", 300ms), "");
  EXPECT_TRUE(t.running());
  t.type("3\r");
  EXPECT_EQ(t.read_until("y = ", 5s), "3\r\ny = ");
  t.type("4\r");
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, "4\r\n" + result_label + "12");
  EXPECT_EQ(status, 0);
}

TEST(Terminal, ReportsAWordAfterThePrompt) {
  Terminal t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  t.type("three\r");
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, "three\r\nmultiply: x: not a whole number\r\n");
  EXPECT_EQ(status, 1);
}

TEST(Terminal, EndsOnCtrlDAtTheSecondPrompt) {
  Terminal t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  t.type("3\r");
  EXPECT_EQ(t.read_until("y = ", 5s), "3\r\ny = ");
  t.type("\x04");
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, "multiply: y: end of input\r\n");
  EXPECT_EQ(status, 1);
}

// The second prompt is still unwritten when the input ends right after x, as no read flushes it;
// it must still come before the message.
TEST(Terminal, KeepsThePromptBeforeTheMessage) {
  Terminal t;
  EXPECT_EQ(t.read_until("x = ", 5s), "x = ");
  t.type("5\x04");
  EXPECT_EQ(t.read_until("5", 5s), "5");
  t.type("\x04");
  const auto [screen, status] = t.finish();
  EXPECT_EQ(screen, "y = multiply: y: end of input\r\n");
  EXPECT_EQ(status, 1);
}

} // namespace
