#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cantoplex {

// An errno value; 0 when the call worked.
using SystemError = int;

// Not an errno: the entry is a folder, a device, a pipe or a socket where a
// plain file is to be written.
inline constexpr SystemError NotAPlainFile = -1;

// A file of the system opened by one of the calls below.
using FileHandle = int;

struct OpenedFile {
  SystemError error = 0;
  FileHandle handle = -1;
};

struct ReadBytes {
  SystemError error = 0;
  std::size_t count = 0;  // 0 with no error at the end of the file
};

// What the channels need to know of an entry; links are followed.
struct FileStatus {
  bool isFolder = false;
  bool isPlainFile = false;  // neither a folder nor a device, a pipe or a socket
  unsigned permissions = 0;  // the mode bits, 07777
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
};

struct StatusResult {
  SystemError error = 0;
  FileStatus status;
};

struct PathResult {
  SystemError error = 0;
  std::string path;
};

struct FolderListing {
  SystemError error = 0;
  std::vector<std::string> names;  // without "." and ".."
};

// Everything the file channels ask of the operating system, and nothing
// more, so that a test can make any single call fail the way a full disk, a
// failing device or a locked file would. Paths are host paths in UTF-8.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual OpenedFile OpenForReading(const std::string& path) = 0;
  // Creates a new file for writing; fails with EEXIST if the name is taken.
  virtual OpenedFile CreateNew(const std::string& path, unsigned permissions) = 0;
  virtual ReadBytes Read(FileHandle file, std::span<char> buffer) = 0;
  // Writes all of data at the end of what was written, or fails.
  virtual SystemError Write(FileHandle file, std::span<const char> data) = 0;
  // Writes all of data at the offset, over bytes written before, or fails:
  // for formats whose header is filled in once the rest is known.
  virtual SystemError WriteAt(FileHandle file, std::uint64_t offset, std::span<const char> data) = 0;
  virtual SystemError Sync(FileHandle file) = 0;
  virtual SystemError SetPermissions(FileHandle file, unsigned permissions) = 0;
  virtual SystemError Close(FileHandle file) = 0;

  virtual SystemError Rename(const std::string& from, const std::string& to) = 0;
  virtual SystemError Remove(const std::string& path) = 0;
  virtual StatusResult Status(const std::string& path) = 0;
  // Whether this process may write the entry, as the system's rights say.
  virtual SystemError CheckWritable(const std::string& path) = 0;
  // The path with every link, "." and ".." resolved.
  virtual PathResult CanonicalPath(const std::string& path) = 0;
  virtual FolderListing ListFolder(const std::string& path) = 0;
  // Makes the folder's entries (a rename into it) durable.
  virtual SystemError SyncFolder(const std::string& path) = 0;
};

// The operating system's own files. The object holds no state.
FileSystem& SystemFileSystem();

}  // namespace cantoplex
