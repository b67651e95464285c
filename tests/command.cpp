/*
 * Settles which command the suites run and what the file of its last word, the program itself,
 * says of its machine and C library. The command comes from the environment or the build's
 * configuration, and the program's ELF headers are then read for byte order and glibc's tag. Both
 * answers are worked out on first use and kept for the rest of the process, so a later change to
 * the variable or the file goes unseen.
 */
#include "command.hpp"

#include "configured.hpp"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unistd.h>

namespace multiply_test::command {
namespace {

// Gives at least one word, even for an empty list, so back() on the result is valid. "a;b" gives
// "a" and "b"; "a;" gives "a" and an empty word.
std::vector<std::string> split(std::string_view list) {
  std::vector<std::string> words;
  for (std::size_t end = 0; end != std::string_view::npos;) {
    end = list.find(';');
    words.emplace_back(list.substr(0, end));
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
  }
  return words;
}

const Build &program() {
  static const Build build = inspect(words().back());
  return build;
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

bool windows() {
  const std::string &program = words().back();
  // Only the name is looked at, and a bare ".exe" does not count.
  return program.size() > 4 && (program.ends_with(".exe") || program.ends_with(".EXE"));
}

Build inspect(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  Build build;
  constexpr std::size_t header = 64;
  // A file that cannot be opened reads as empty and so keeps the defaults too.
  if (bytes.size() < header || !bytes.starts_with("\x7F"
                                                  "ELF")) {
    return build;
  }
  const bool wide = bytes[4] == 2;
  build.big_endian = bytes[5] == 2;
  // The unsigned number of `size` bytes at `at`, in the file's byte order; 0 past its end.
  const auto number = [&](std::uint64_t at, std::size_t size) {
    // Takes the most significant byte first: the little-endian bytes 34 12 are read from the last
    // back, giving 0x1234. The byte order must be set before the first call.
    std::uint64_t value = 0;
    for (std::size_t k = 0; k < size && at + size <= bytes.size(); ++k) {
      const auto byte =
          static_cast<unsigned char>(bytes[at + (build.big_endian ? k : size - 1 - k)]);
      value = value << 8U | byte;
    }
    return value;
  };
  const std::uint64_t table = wide ? number(32, 8) : number(28, 4);
  const std::uint64_t entry = number(wide ? 54 : 42, 2);
  const std::uint64_t entries = number(wide ? 56 : 44, 2);
  constexpr std::uint64_t note_segment = 4;
  constexpr std::uint64_t abi_tag = 1;
  // Rounds up to a multiple of 4, so 5 becomes 8 and 4 stays 4.
  const auto padded = [](std::uint64_t size) { return (size + 3) / 4 * 4; };
  for (std::uint64_t k = 0; k < entries; ++k) {
    const std::uint64_t at = table + k * entry;
    if (number(at, 4) != note_segment) {
      continue;
    }
    std::uint64_t note = wide ? number(at + 8, 8) : number(at + 4, 4);
    const std::uint64_t end = note + (wide ? number(at + 32, 8) : number(at + 16, 4));
    // Each step is at least the 12 bytes of a note's header, so the walk ends. A 4-byte name and a
    // 16-byte description make a step of 32.
    while (note + 12 <= end && end <= bytes.size()) {
      const std::uint64_t name = number(note, 4);
      const std::uint64_t description = number(note + 4, 4);
      // The name's length of 4 counts its closing NUL, which is compared as well.
      if (number(note + 8, 4) == abi_tag && name == 4 &&
          bytes.compare(note + 12, 4, "GNU", 4) == 0) {
        build.glibc = true;
      }
      note += 12 + padded(name) + padded(description);
    }
  }
  return build;
}

bool built_here_with_glibc() {
#ifdef __GLIBC__
  return true;
#else
  return false;
#endif
}

const char *built() { return configured::built; }

bool glibc() { return program().glibc; }
bool big_endian() { return program().big_endian; }

std::string missing_file() {
  for (const std::string &word : words()) {
    // A word without a slash is passed over, as it may be a command found through PATH.
    if (word.find('/') != std::string::npos && ::access(word.c_str(), F_OK) != 0) {
      return word;
    }
  }
  return {};
}

const char *close_fails() { return configured::close_fails; }
const char *writes_in_part() { return configured::writes_in_part; }
const char *named_pipe() { return configured::named_pipe; }
const char *console() { return configured::console; }
const char *nonblocking_pipe() { return configured::nonblocking_pipe; }

} // namespace multiply_test::command
