#pragma once

#include <array>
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
// Written bytes are held back until 512 of them are waiting, and then
// written out in one piece; the rest goes out at Commit.
//
// With a backup named, the file replaced is first copied there the same
// way, whole or not at all; if that fails, nothing is replaced.
class OutputFile {
 public:
  static constexpr std::size_t HoldBackBytes = 512;

  // Checks that the target may be replaced and creates the new file, so that
  // a read-only file or folder is reported now rather than at the close. The
  // new file takes the rights of the file it replaces, or the given ones.
  OutputFile(FileSystem& fileSystem, const HostName& target, std::optional<HostName> backup = std::nullopt,
             std::optional<unsigned> permissions = std::nullopt);
  ~OutputFile();  // abandons the new file unless it was committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // On a failure, these abandon the new file before raising the error.
  void Write(std::string_view bytes);
  void Commit();

 private:
  void CheckReplaceable();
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
  std::array<char, HoldBackBytes> held_{};
  std::size_t heldBytes_ = 0;
};

}  // namespace cantoplex
