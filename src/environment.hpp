#pragma once

// What the program reads of its environment.
namespace multiply::environment {

// The locale that the screen's programs are given, by the variables that name it, or nullptr.
const char *locale();

} // namespace multiply::environment
