#pragma once

// Standard input, read a block at a time into the program's own buffer and used a byte at a time.
namespace multiply::input {

// The next byte, left unused, or EOF at the end of the input or after a failed read.
int peek();

// Uses the byte that peek() gave, and gives the next as peek() does.
int take();

// errno of the read that failed, or 0.
int error();

// Where standard input is a file that can seek, sets its offset just after the last byte used, so
// that a program that reads the file next goes on right there. What was read from a pipe is gone.
void settle();

} // namespace multiply::input
