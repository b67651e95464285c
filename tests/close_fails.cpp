// Runs a program with its close of standard output failing with EIO, as NFS or a full disk quota
// may fail it once the writes themselves have seemed to succeed (Linux only):
//   close_fails PROGRAM [ARG]...
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <endian.h>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fputs("usage: close_fails PROGRAM [ARG]...\n", stderr);
    return 2;
  }
  // The low half of the first argument, the descriptor.
  constexpr std::size_t fd = offsetof(seccomp_data, args[0]) + (BYTE_ORDER == BIG_ENDIAN ? 4 : 0);
  // A filter for the tests' own programs, not a sandbox: a call made through another
  // architecture's numbers passes.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_close, 0, 3),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, fd),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, STDOUT_FILENO, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    std::fprintf(stderr, "close_fails: seccomp: %s\n", std::strerror(errno));
    return 2;
  }
  execvp(argv[1], argv + 1);
  std::fprintf(stderr, "close_fails: %s: %s\n", argv[1], std::strerror(errno));
  return 127;
}
