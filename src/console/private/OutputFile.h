#pragma once

#include <vector>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/DosNames.h"
#include "console/FileSystem.h"

namespace cantoplex {

// A file being written as the replacement of another. The bytes go to a new
// file beside the target, which takes the target's place only at Commit,
// after the system has confirmed that they are on the disk; until then the
// old file stays whole, and after a failure it is left as it was.
//
// Written bytes are held back until 512 of them are waiting (a DOS
// buffer's worth, for the program's channels; more for the large files
// made outside them), and then written out in one piece; the rest goes out
// at Commit.
//
// With a backup named, the file replaced is first copied there the same
// way, whole or not at all; if that fails, nothing is replaced. What is
// replaced, and so what is kept, is decided at Commit: a file that took the
// name while this one was written is kept as the backup too.
class OutputFile {
 public:
  static constexpr std::size_t HoldBackBytes = 512;

  // Checks that the target may be replaced and creates the new file, so that
  // a read-only file or folder is reported now rather than at the close. The
  // new file takes the rights of the file it replaces, or the given ones.
  OutputFile(FileSystem& fileSystem, const HostName& target, std::optional<HostName> backup = std::nullopt,
             std::optional<unsigned> permissions = std::nullopt, std::size_t holdBackBytes = HoldBackBytes);
  ~OutputFile();  // abandons the new file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // On a failure, these abandon the new file before raising the error.
  void Write(std::string_view bytes);
  // Writes over bytes written before (a header filled in at the end); an
  // offset past the end raises error 5.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  void Commit();

  // The bytes written so far.
  std::uint64_t Size() const { return writtenBytes_ + heldBytes_; }

 private:
  // Whether a file stands under the target's name that may be replaced.
  bool CheckReplaceable();
  bool CheckReplaceableOrAbandon();
  void FlushHeld();
  void KeepBackup();
  void CreateReplacement();
  void WriteOut(std::string_view bytes);
  void Check(SystemError error);
  void Abandon();

  FileSystem& fileSystem_;
  std::string target_;
  std::string folder_;
  std::string replacement_;
  std::optional<HostName> backup_;
  std::optional<unsigned> keptPermissions_;  // the bits of the file it replaces
  FileHandle file_ = -1;
  bool finished_ = false;
  std::vector<char> held_;
  std::size_t heldBytes_ = 0;
  std::uint64_t writtenBytes_ = 0;  // those already handed to the system
};

}  // namespace cantoplex
