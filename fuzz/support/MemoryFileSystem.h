#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "console/FileSystem.h"

namespace cantoplex::fuzz {

// A read-only drive of one folder holding one file, kept in memory, so that
// a fuzz input reaches the file channels without touching the disk. Reads
// hand out at most chunkBytes at a time, as a pipe or a slow device may, so
// that short inputs still cross the reader's buffer boundaries.
class MemoryFileSystem final : public FileSystem {
 public:
  static constexpr std::string_view Folder = "/memory";
  static constexpr std::string_view FileName = "F.SND";

  MemoryFileSystem(std::string_view bytes, std::size_t chunkBytes);

  // The read size an input byte chooses: 1 to 32 bytes, or whole buffers.
  static std::size_t ChunkBytesFor(std::uint8_t choice);
  static std::string FilePath();

  OpenedFile OpenForReading(const std::string& path) override;
  OpenedFile CreateNew(const std::string& path, unsigned permissions) override;
  ReadBytes Read(FileHandle file, std::span<char> buffer) override;
  SystemError Write(FileHandle file, std::span<const char> data) override;
  SystemError WriteAt(FileHandle file, std::uint64_t offset, std::span<const char> data) override;
  SystemError Sync(FileHandle file) override;
  SystemError SetPermissions(FileHandle file, unsigned permissions) override;
  SystemError Close(FileHandle file) override;
  SystemError Rename(const std::string& from, const std::string& to) override;
  SystemError Remove(const std::string& path) override;
  StatusResult Status(const std::string& path) override;
  SystemError CheckWritable(const std::string& path) override;
  PathResult CanonicalPath(const std::string& path) override;
  FolderListing ListFolder(const std::string& path) override;
  SystemError SyncFolder(const std::string& path) override;

  // Files opened and not yet closed: a reader must close what it opens.
  std::size_t OpenCount() const { return positions_.size(); }

 private:
  std::string_view bytes_;
  std::size_t chunkBytes_;
  std::map<FileHandle, std::size_t> positions_;  // read position per open handle
  FileHandle nextHandle_ = 3;
};

}  // namespace cantoplex::fuzz
