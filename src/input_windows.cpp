#include "input.hpp"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace multiply::input {
namespace {

// Standard input is read as bytes. In text mode the C runtime reads ahead and then cannot tell
// where in a file the last character it gave ended, since a line end there is one byte or two;
// the reader takes a carriage return for a blank anyway.
bool binary = false;

// Ctrl-Z ends text on Windows, as its users expect of what they type: it is left in the input,
// and every read after it finds the end.
constexpr int ctrl_z = 0x1A;
bool ended = false;

} // namespace

int next() {
  if (!binary) {
    _setmode(_fileno(stdin), _O_BINARY);
    binary = true;
  }
  if (ended) {
    return EOF;
  }
  const int byte = std::getc(stdin);
  if (byte == ctrl_z) {
    std::ungetc(byte, stdin);
    ended = true;
    return EOF;
  }
  return byte;
}

void give_back(int byte) { std::ungetc(byte, stdin); }

bool failed() { return std::ferror(stdin) != 0; }

void settle() {
  // A seek to where the stream stands drops what it read ahead and moves the file there; the C
  // runtime would leave the file where its last read ahead ended.
  if (GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_DISK) {
    std::fseek(stdin, 0, SEEK_CUR);
  }
}

} // namespace multiply::input
