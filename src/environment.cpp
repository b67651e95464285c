/*
 * Fetches the locale variables' values for label's rules to choose from.
 */
#include "environment.hpp"

#include "label.hpp"

#include <cstdlib>

namespace multiply::environment {

const char *locale() {
  // Argument order is precedence; the result points into the environment, so it must not be freed.
  return label::locale_name(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

} // namespace multiply::environment
