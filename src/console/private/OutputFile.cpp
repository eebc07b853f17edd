#include "console/private/OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "console/HiddenNames.h"
#include "console/private/FileCopy.h"
#include "console/private/FileErrors.h"

namespace cantoplex {
namespace {

// Every write bit off is the host's read-only mark. It is honoured even
// where the system would let this process write anyway (the superuser), as
// DOS honours its read-only attribute.
constexpr unsigned WriteBits = 0222;

// A new file that replaces nothing gets the system's usual rights; one that
// replaces a file stays private until it takes on that file's bits.
constexpr unsigned NewFilePermissions = 0666;
constexpr unsigned PrivatePermissions = 0600;

constexpr int NameAttempts = 16;

}  // namespace

OutputFile::OutputFile(FileSystem& fileSystem, const HostName& target, std::optional<HostName> backup,
                       std::optional<unsigned> permissions, std::size_t holdBackBytes)
    : fileSystem_(fileSystem), target_(target.path), backup_(std::move(backup)), held_(holdBackBytes) {
  if (target.exists) CheckReplaceable();
  if (permissions) keptPermissions_ = permissions;
  folder_ = FolderOf(target_);
  CreateReplacement();
}

OutputFile::~OutputFile() {
  if (!finished_) Abandon();
}

bool OutputFile::CheckReplaceable() {
  const StatusResult found = fileSystem_.Status(target_);
  // A link to nothing, or a file removed since the name was looked up, is
  // simply replaced by the new file.
  if (found.error == ENOENT) return false;
  if (found.error != 0) RaiseFileError(found.error);
  // A rename would put the file in the place of a folder, a device, a pipe
  // or a socket, which no one means to replace.
  if (!found.status.isPlainFile) RaiseFileError(NotAPlainFile);
  if ((found.status.permissions & WriteBits) == 0) RaiseFileError(EACCES);
  if (const SystemError error = fileSystem_.CheckWritable(target_)) RaiseFileError(error);
  // Through a link, the file it points to is the one replaced.
  const PathResult real = fileSystem_.CanonicalPath(target_);
  if (real.error != 0) RaiseFileError(real.error);
  target_ = real.path;
  keptPermissions_ = found.status.permissions;
  return true;
}

void OutputFile::CreateReplacement() {
  const StatusResult folder = fileSystem_.Status(folder_);
  if (folder.error != 0) RaiseFileError(folder.error);
  if ((folder.status.permissions & WriteBits) == 0) RaiseFileError(EACCES);
  std::random_device random;
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    replacement_ = HiddenReplacementName(target_, random());
    const OpenedFile created =
        fileSystem_.CreateNew(replacement_, keptPermissions_ ? PrivatePermissions : NewFilePermissions);
    if (created.error == EEXIST) continue;
    if (created.error != 0) RaiseFileError(created.error);
    file_ = created.handle;
    return;
  }
  RaiseFileError(EEXIST);
}

void OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), held_.size() - heldBytes_);
    std::copy_n(bytes.begin(), count, held_.begin() + static_cast<std::ptrdiff_t>(heldBytes_));
    heldBytes_ += count;
    bytes.remove_prefix(count);
    if (heldBytes_ == held_.size()) FlushHeld();
  }
}

void OutputFile::FlushHeld() {
  if (heldBytes_ == 0) return;
  const std::size_t count = heldBytes_;
  heldBytes_ = 0;
  writtenBytes_ += count;
  Check(fileSystem_.Write(file_, std::span<const char>(held_.data(), count)));
}

void OutputFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (offset > Size()) {
    Abandon();
    Raise(ErrorNumber::IllegalFunctionCall);
  }
  // What reaches past the end is written as new bytes.
  const std::uint64_t within = std::min<std::uint64_t>(bytes.size(), Size() - offset);
  if (within > 0) {
    FlushHeld();
    Check(fileSystem_.WriteAt(file_, offset, std::span<const char>(bytes.data(), within)));
  }
  Write(bytes.substr(within));
}

void OutputFile::Commit() {
  FlushHeld();
  // Whatever stands under the name now is what the new file replaces and
  // what the backup keeps, though nothing stood there at the start.
  const bool replacing = CheckReplaceableOrAbandon();
  if (keptPermissions_) Check(fileSystem_.SetPermissions(file_, *keptPermissions_));
  Check(fileSystem_.Sync(file_));
  const SystemError closed = fileSystem_.Close(file_);
  file_ = -1;
  Check(closed);
  if (backup_ && replacing) KeepBackup();
  Check(fileSystem_.Rename(replacement_, target_));
  finished_ = true;
  // The new contents are in place; this only makes the swap itself durable,
  // but a device that fails it is still reported.
  if (const SystemError error = fileSystem_.SyncFolder(folder_)) RaiseFileError(error);
}

bool OutputFile::CheckReplaceableOrAbandon() {
  try {
    return CheckReplaceable();
  } catch (const ConsoleError&) {
    Abandon();
    throw;
  }
}

void OutputFile::KeepBackup() {
  try {
    CopyWholeOrNothing(fileSystem_, target_, *backup_);
  } catch (const ConsoleError&) {
    Abandon();
    throw;
  }
}

void OutputFile::Check(SystemError error) {
  if (error == 0) return;
  Abandon();
  RaiseFileError(error);
}

void OutputFile::Abandon() {
  finished_ = true;
  if (file_ >= 0) fileSystem_.Close(file_);
  file_ = -1;
  fileSystem_.Remove(replacement_);
}

}  // namespace cantoplex
