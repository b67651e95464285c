// Runs a program with each write to its standard output taken in part, as a socket or a terminal
// may take one: the first half of it is sent on, and the program is told so (Linux only):
//   writes_in_part PROGRAM [ARG]...
// Exits with the program's status, or 128 + the signal that ended it; or 125 where no write was
// taken in part, since a run through it then shows nothing.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char *what) {
  std::fprintf(stderr, "writes_in_part: %s: %s\n", what, std::strerror(errno));
  std::_Exit(125);
}

// What a descriptor of a process refers to, as /proc names it: "pipe:[inode]" for a pipe.
std::string target(pid_t pid, int fd) {
  const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  std::array<char, 256> name{};
  const ssize_t got = ::readlink(link.c_str(), name.data(), name.size());
  return got > 0 ? std::string(name.data(), static_cast<std::size_t>(got)) : std::string();
}

// A message of one byte whose control data has room for one descriptor, which goes up the socket.
struct Passed {
  std::array<char, CMSG_SPACE(sizeof(int))> control{};
  char byte = 0;
  iovec one{&byte, 1};
  msghdr message{};
  Passed() {
    message.msg_iov = &one;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
  }
  Passed(const Passed &) = delete;
  Passed &operator=(const Passed &) = delete;
};

// In the child: every write goes to the supervisor, whose listener goes up the socket.
[[noreturn]] void start(int socket, char **argv) {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_write, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
    fail("prctl");
  }
  const long listener =
      ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program);
  if (listener < 0) {
    fail("seccomp");
  }
  const int fd = static_cast<int>(listener);
  Passed passed;
  cmsghdr *header = CMSG_FIRSTHDR(&passed.message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof fd);
  std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  if (::sendmsg(socket, &passed.message, 0) != 1) {
    fail("sendmsg");
  }
  ::close(fd);
  ::close(socket);
  ::execvp(argv[0], argv);
  std::fprintf(stderr, "writes_in_part: %s: %s\n", argv[0], std::strerror(errno));
  std::_Exit(127);
}

int receive(int socket) {
  Passed passed;
  if (::recvmsg(socket, &passed.message, 0) != 1) {
    fail("recvmsg");
  }
  const cmsghdr *header = CMSG_FIRSTHDR(&passed.message);
  if (header == nullptr || header->cmsg_type != SCM_RIGHTS) {
    errno = EPROTO;
    fail("recvmsg");
  }
  int fd = -1;
  std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
  return fd;
}

} // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs("usage: writes_in_part PROGRAM [ARG]...\n", stderr);
    return 2;
  }
  int sockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    fail("socketpair");
  }
  const pid_t pid = ::fork();
  if (pid == -1) {
    fail("fork");
  }
  if (pid == 0) {
    ::close(sockets[0]);
    start(sockets[1], argv + 1);
  }
  ::close(sockets[1]);
  const int listener = receive(sockets[0]);
  ::close(sockets[0]);
  // A reader gone shows as the write's failure, which the program is told.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string output = target(::getpid(), STDOUT_FILENO);

  long taken = 0;
  for (;;) {
    // The listener hangs up once no process is left under the filter.
    pollfd ready{listener, POLLIN, 0};
    if (::poll(&ready, 1, -1) == -1) {
      if (errno == EINTR) {
        continue;
      }
      fail("poll");
    }
    if ((ready.revents & POLLIN) == 0) {
      break;
    }
    seccomp_notif request{};
    if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
      continue; // a call whose process went away meanwhile, or a signal
    }
    seccomp_notif_resp response{};
    response.id = request.id;
    const auto writer = static_cast<pid_t>(request.pid);
    const int fd = static_cast<int>(request.data.args[0]);
    const auto count = static_cast<std::size_t>(request.data.args[2]);
    // Under an emulator or wine, the program's output may have another descriptor than 1.
    if (count == 0 || output.empty() || target(writer, fd) != output) {
      response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    } else {
      std::array<char, 4096> part{};
      const std::size_t half = (count + 1) / 2;
      iovec local{part.data(), half < part.size() ? half : part.size()};
      iovec remote{reinterpret_cast<void *>(request.data.args[1]), local.iov_len};
      const ssize_t got = ::process_vm_readv(writer, &local, 1, &remote, 1, 0);
      if (got <= 0) {
        response.error = -EFAULT;
      } else if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_ID_VALID, &request.id) == 0) {
        const ssize_t sent = ::write(STDOUT_FILENO, part.data(), static_cast<std::size_t>(got));
        if (sent < 0) {
          response.error = -errno;
        } else {
          response.val = sent;
          taken += static_cast<std::size_t>(sent) < count ? 1 : 0;
        }
      }
    }
    ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response);
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) == -1) {
    if (errno != EINTR) {
      fail("waitpid");
    }
  }
  if (WIFSIGNALED(status)) {
    return 128 + WTERMSIG(status);
  }
  if (taken == 0) {
    std::fputs("writes_in_part: the program made no write to its standard output that could be "
               "taken in part\n",
               stderr);
    return 125;
  }
  return WEXITSTATUS(status);
}
