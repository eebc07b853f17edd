/*
 * Replaces a file by writing a hidden one and renaming it over the target. Create picks the target
 * and opens the hidden file, Write appends to it, and Commit syncs, closes and renames, in that
 * order. The descriptor and the hidden name record what is still to be cleaned up, and failures go
 * through Fail, which drops both by way of Abandon.
 */
#include "output/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

#include "console/HiddenNames.h"

namespace cantoplex {
namespace {

constexpr int NameAttempts = 16;
constexpr mode_t NewFileMode = 0666;  // the user's umask applies

// Makes the rename into the folder durable, as the console's own files do.
bool SyncFolder(const std::string& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return false;
  const bool synced = ::fsync(handle) == 0;
  ::close(handle);
  return synced;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Abandon(); }

bool ReplacementFile::Create(const std::string& target) {
  Abandon();
  error_.clear();
  target_ = target;
  mode_t mode = NewFileMode;
  struct stat found {};
  if (::stat(target.c_str(), &found) == 0) {
    if (!S_ISREG(found.st_mode)) return Fail("is not a plain file");
    // Through a link, the file it points to is the one replaced.
    char real[PATH_MAX];
    if (::realpath(target.c_str(), real) == nullptr) return Fail(std::strerror(errno));
    target_ = real;
    // The new file asks for the old one's permission bits, though the umask can still clear some
    // of them in open.
    mode = found.st_mode & 07777;
  } else if (errno != ENOENT) {
    return Fail(std::strerror(errno));
  }
  std::random_device random;
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    hidden_ = HiddenReplacementName(target_, random());
    descriptor_ = ::open(hidden_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor_ >= 0) return true;
    // Only a name already taken is worth another random try; other errors would just repeat.
    if (errno != EEXIST) break;
  }
  const int error = errno;
  // The hidden name was not created here and may belong to another file, so it is cleared before
  // Fail lets Abandon unlink it.
  hidden_.clear();
  return Fail(std::strerror(error));
}

bool ReplacementFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return Fail(std::strerror(errno));
    }
    // write may take fewer bytes than asked; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool ReplacementFile::Commit() {
  if (descriptor_ < 0) return Fail("was not written");
  if (::fsync(descriptor_) != 0) return Fail(std::strerror(errno));
  const int closed = ::close(descriptor_);
  // Cleared before the result is checked, because the descriptor must not be closed a second time
  // by Abandon.
  descriptor_ = -1;
  if (closed != 0) return Fail(std::strerror(errno));
  if (::rename(hidden_.c_str(), target_.c_str()) != 0) return Fail(std::strerror(errno));
  // From here the hidden name no longer exists, so a failed folder sync has nothing to unlink.
  hidden_.clear();
  // The new contents are in place; a device that fails the folder's sync is
  // still reported.
  if (!SyncFolder(FolderOf(target_))) return Fail(std::strerror(errno));
  return true;
}

void ReplacementFile::Abandon() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!hidden_.empty()) ::unlink(hidden_.c_str());
  hidden_.clear();
}

bool ReplacementFile::Fail(const std::string& reason) {
  // Keeps the first reason: a later call on the abandoned file fails too, but does not overwrite
  // it.
  if (error_.empty()) error_ = target_ + ": " + reason;
  Abandon();
  return false;
}

}  // namespace cantoplex
