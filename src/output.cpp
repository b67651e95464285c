#include "output.hpp"

#include <cerrno>
#include <cstdio>

namespace multiply::output {
namespace {

// errno of the first write to standard output that failed, or 0. The stream's error indicator stays
// set after a failure, but errno by the end of the run may tell of something else.
int first_failure = 0;

void note_failure() {
  if (first_failure == 0) {
    first_failure = errno != 0 ? errno : EIO;
  }
}

} // namespace

void write(std::string_view bytes) {
  errno = 0; // what is left in it tells of an earlier call, not of this write
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
    note_failure();
  }
}

void flush() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    note_failure();
  }
}

int close() {
  flush();
  // Closed here rather than at exit, so that a result that never arrived shows in the status: NFS
  // and disk quotas may report a failed write only when the file is closed.
  errno = 0;
  if (std::fclose(stdout) != 0) {
    note_failure();
  }
  return first_failure;
}

} // namespace multiply::output
