#include "screen.hpp"

#include "environment.hpp"
#include "label.hpp"
#include "output.hpp"

#include <clocale>
#include <langinfo.h>
#include <unistd.h>

namespace multiply::screen {
namespace {

using label::Accent;

// What this system's C library says of a locale that it has loaded, as configure found it
// (cmake/c-library.cmake).
constexpr label::CLibrary c_library = label::CLibrary::MULTIPLY_C_LIBRARY;

Accent accent() {
  if (isatty(STDOUT_FILENO) == 0) {
    return Accent::byte_e9;
  }
  const char *name = environment::locale();
  if (label::says_nothing(name)) {
    return Accent::utf8;
  }
  // setlocale reads the same variables in the same order. A locale that is not installed, or
  // whose files a static program cannot use, is judged by its name.
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return label::accent_of_locale(c_library, nl_langinfo(CODESET), name);
  }
  return label::accent_by_name(name);
}

} // namespace

void write_label() {
  // The locale is looked at only here, and only for the screen's character set.
  output::write(label::text(accent()));
}

} // namespace multiply::screen
