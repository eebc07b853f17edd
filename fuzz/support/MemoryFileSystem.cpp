/*
 * Serves one read-only file out of a caller's bytes. Opening it hands out a handle with its own
 * read position, Read moves that position on, and Close forgets it, so the position map is also
 * the record of what is still open. Paths are compared as exact strings, and calls that would
 * change the drive are refused with EROFS.
 */
#include "support/MemoryFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cantoplex::fuzz {

// Only a view is kept, so the bytes must outlive this object. A chunk size of 0 is raised to 1,
// since reads of no bytes would look like the end of the file.
MemoryFileSystem::MemoryFileSystem(std::string_view bytes, std::size_t chunkBytes)
    : bytes_(bytes), chunkBytes_(std::max<std::size_t>(chunkBytes, 1)) {}

std::size_t MemoryFileSystem::ChunkBytesFor(std::uint8_t choice) {
  constexpr std::size_t WholeBuffer = 4096;
  // Choice 0 gives 1 byte, 31 gives 32, 32 starts again at 1, and 128 or more gives 4096.
  return choice < 128 ? 1 + choice % 32 : WholeBuffer;
}

std::string MemoryFileSystem::FilePath() { return std::string(Folder) + "/" + std::string(FileName); }

OpenedFile MemoryFileSystem::OpenForReading(const std::string& path) {
  if (path != FilePath()) return {ENOENT, -1};
  // Numbers are not reused, so a handle used after Close gets EBADF and not another reader's
  // position.
  const FileHandle handle = nextHandle_++;
  positions_[handle] = 0;
  return {0, handle};
}

OpenedFile MemoryFileSystem::CreateNew(const std::string&, unsigned) { return {EROFS, -1}; }

ReadBytes MemoryFileSystem::Read(FileHandle file, std::span<char> buffer) {
  const auto open = positions_.find(file);
  if (open == positions_.end()) return {EBADF, 0};
  std::size_t& position = open->second;
  // The position never passes the size, so the subtraction cannot wrap. With 10 bytes, chunks of 4
  // and a large buffer, the reads give 4, 4, 2 and then 0, the end of the file.
  const std::size_t count = std::min({buffer.size(), chunkBytes_, bytes_.size() - position});
  std::memcpy(buffer.data(), bytes_.data() + position, count);
  position += count;
  return {0, count};
}

SystemError MemoryFileSystem::Write(FileHandle, std::span<const char>) { return EROFS; }
SystemError MemoryFileSystem::WriteAt(FileHandle, std::uint64_t, std::span<const char>) { return EROFS; }
SystemError MemoryFileSystem::Sync(FileHandle) { return EROFS; }
SystemError MemoryFileSystem::SetPermissions(FileHandle, unsigned) { return EROFS; }

SystemError MemoryFileSystem::Close(FileHandle file) { return positions_.erase(file) == 1 ? 0 : EBADF; }

SystemError MemoryFileSystem::Rename(const std::string&, const std::string&) { return EROFS; }
SystemError MemoryFileSystem::Remove(const std::string&) { return EROFS; }

StatusResult MemoryFileSystem::Status(const std::string& path) {
  if (path == Folder) return {0, {true, false, 0555, 1, 1}};
  if (path == FilePath()) return {0, {false, true, 0444, 1, 2}};
  return {ENOENT, {}};
}

SystemError MemoryFileSystem::CheckWritable(const std::string&) { return EROFS; }

PathResult MemoryFileSystem::CanonicalPath(const std::string& path) {
  // Just the two known spellings exist, and each is its own canonical form.
  if (Status(path).error != 0) return {ENOENT, {}};
  return {0, path};
}

FolderListing MemoryFileSystem::ListFolder(const std::string& path) {
  if (path != Folder) return {ENOENT, {}};
  return {0, {std::string(FileName)}};
}

SystemError MemoryFileSystem::SyncFolder(const std::string&) { return 0; }

}  // namespace cantoplex::fuzz
