/*
 * Points the standard error descriptor at an in-memory file and later back, so that writes that
 * bypass stdio are caught too.
 */
#include "hosts/live/StandardErrorCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace cantoplex {

StandardErrorCapture::StandardErrorCapture() {
  std::fflush(stderr);
  kept_ = memfd_create("cantoplex-stderr", MFD_CLOEXEC);
  if (kept_ < 0) return;
  original_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (original_ < 0 || dup2(kept_, STDERR_FILENO) < 0) {
    if (original_ >= 0) close(original_);
    close(kept_);
    original_ = kept_ = -1;
  }
}

StandardErrorCapture::~StandardErrorCapture() { Finish(); }

std::string StandardErrorCapture::Finish() {
  // Nothing was captured, or an earlier Finish already ended it, as when the destructor follows.
  if (kept_ < 0) return {};
  std::fflush(stderr);
  dup2(original_, STDERR_FILENO);
  close(original_);
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // Reads from an explicit offset, since the writes to standard error moved the file's shared
    // position to the end.
    const ssize_t got = pread(kept_, buffer, sizeof buffer, at);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  close(kept_);
  original_ = kept_ = -1;
  return text;
}

}  // namespace cantoplex
