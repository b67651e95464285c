#pragma once

// Standard input, a byte at a time, as each platform gives it.
namespace multiply::input {

// The next byte, or EOF at the end of the input or after a failed read.
int next();

// Puts back the byte after a number, which is not the number's: the next read starts with it.
void give_back(int byte);

// Whether a read has failed; errno tells why.
bool failed();

// Where standard input is a file that can seek, sets its position just after the last byte used,
// so that a program that reads the file next goes on right there, however far the C library has
// read ahead. Nothing else can be set back: what was read from a pipe is gone.
void settle();

} // namespace multiply::input
