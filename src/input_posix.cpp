#include "input.hpp"

#include <cstdio>
#include <unistd.h>

namespace multiply::input {

int next() { return std::getc(stdin); }

void give_back(int byte) { std::ungetc(byte, stdin); }

bool failed() { return std::ferror(stdin) != 0; }

void settle() {
  // A seek to where the stream stands drops what it read ahead and moves the file there. Some C
  // libraries do as much at exit, not all of them.
  if (::lseek(STDIN_FILENO, 0, SEEK_CUR) != -1) {
    std::fseek(stdin, 0, SEEK_CUR);
  }
}

} // namespace multiply::input
