#include "command.hpp"

#include "configured.hpp"

#include <cstdlib>
#include <iterator>
#include <string_view>
#include <unistd.h>

namespace multiply_test::command {
namespace {

std::vector<std::string> split(std::string_view list) {
  std::vector<std::string> words;
  for (std::size_t end = 0; end != std::string_view::npos;) {
    end = list.find(';');
    words.emplace_back(list.substr(0, end));
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return words;
}

} // namespace

const std::vector<std::string> &words() {
  static const std::vector<std::string> all = [] {
    const char *set = std::getenv("MULTIPLY_TEST_COMMAND");
    if (set != nullptr && *set != '\0') {
      return split(set);
    }
    return std::vector<std::string>(std::begin(configured::words), std::end(configured::words) - 1);
  }();
  return all;
}

bool native() { return words().size() == 1 && words()[0] == configured::built; }

bool windows() {
  const std::string &program = words().back();
  return program.size() > 4 && (program.ends_with(".exe") || program.ends_with(".EXE"));
}

bool emulated() { return words().size() > 1; }

std::string missing_file() {
  for (const std::string &word : words()) {
    if (word.find('/') != std::string::npos && ::access(word.c_str(), F_OK) != 0) {
      return word;
    }
  }
  return {};
}

const char *close_fails() { return configured::close_fails; }
const char *named_pipe() { return configured::named_pipe; }
const char *console() { return configured::console; }

} // namespace multiply_test::command
