#pragma once

// How this platform's screen shows the result label.
namespace multiply::screen {

// Writes the result label to standard output. Pipes and files get its é as the single byte 0xE9,
// which the programs reading them rely on; a screen that would not show that byte gets the é in a
// form it shows.
void write_label();

} // namespace multiply::screen
