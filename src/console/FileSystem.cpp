/*
 * Carries out the file operations of the FileSystem interface with POSIX calls. Failures come back
 * as errno values, 0 meaning success, and are not thrown as ConsoleError. Opening, reading and
 * writing go on after a signal, and writes continue until all the data is taken or an error
 * occurs. Handles are plain descriptors that the caller must close, while folder streams and
 * resolved paths free themselves.
 */
#include "console/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cantoplex {
namespace {

// Only for calls that give 0 on success. errno must be read before another call can change it.
SystemError ErrorOf(int result) { return result == 0 ? 0 : errno; }

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

struct MemoryFreer {
  void operator()(char* text) const { std::free(text); }
};

// The calls of POSIX, each restarted when a signal interrupts it.
class PosixFileSystem final : public FileSystem {
 public:
  OpenedFile OpenForReading(const std::string& path) override { return OpenWith(path, O_RDONLY, 0); }

  // With O_EXCL an existing entry of that name makes the call fail with EEXIST, so no old contents
  // are overwritten.
  OpenedFile CreateNew(const std::string& path, unsigned permissions) override {
    return OpenWith(path, O_WRONLY | O_CREAT | O_EXCL, permissions);
  }

  ReadBytes Read(FileHandle file, std::span<char> buffer) override {
    for (;;) {
      const ssize_t count = ::read(file, buffer.data(), buffer.size());
      // A count of 0 for a buffer that is not empty is the end of the file. A read may also give
      // fewer bytes than asked for.
      if (count >= 0) return {0, static_cast<std::size_t>(count)};
      if (errno != EINTR) return {errno, 0};
    }
  }

  SystemError Write(FileHandle file, std::span<const char> data) override {
    while (!data.empty()) {
      const ssize_t count = ::write(file, data.data(), data.size());
      if (count < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      // The system may take only part of the data: if 4 of 10 bytes were written, the loop goes on
      // with the other 6. After an error, an earlier part may already be in the file.
      data = data.subspan(static_cast<std::size_t>(count));
    }
    return 0;
  }

  SystemError WriteAt(FileHandle file, std::uint64_t offset, std::span<const char> data) override {
    while (!data.empty()) {
      const ssize_t count = ::pwrite(file, data.data(), data.size(), static_cast<off_t>(offset));
      if (count < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      data = data.subspan(static_cast<std::size_t>(count));
      // pwrite leaves the file's own position alone, so the offset has to advance together with
      // the data.
      offset += static_cast<std::uint64_t>(count);
    }
    return 0;
  }

  SystemError Sync(FileHandle file) override { return ErrorOf(::fsync(file)); }

  SystemError SetPermissions(FileHandle file, unsigned permissions) override {
    return ErrorOf(::fchmod(file, static_cast<mode_t>(permissions)));
  }

  // A close that a signal interrupts has still released the descriptor on
  // this system, so it is not repeated.
  SystemError Close(FileHandle file) override { return ::close(file) == 0 || errno == EINTR ? 0 : errno; }

  SystemError Rename(const std::string& from, const std::string& to) override {
    return ErrorOf(std::rename(from.c_str(), to.c_str()));
  }

  SystemError Remove(const std::string& path) override { return ErrorOf(::unlink(path.c_str())); }

  // Follows symbolic links. Device and inode numbers together identify a file, whatever path led
  // to it.
  StatusResult Status(const std::string& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {errno, {}};
    return {0,
            {S_ISDIR(info.st_mode), S_ISREG(info.st_mode), static_cast<unsigned>(info.st_mode & 07777),
             static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)}};
  }

  SystemError CheckWritable(const std::string& path) override { return ErrorOf(::access(path.c_str(), W_OK)); }

  PathResult CanonicalPath(const std::string& path) override {
    // Given a null buffer, realpath allocates the result with malloc, hence the deleter that calls
    // free.
    const std::unique_ptr<char, MemoryFreer> resolved(::realpath(path.c_str(), nullptr));
    if (!resolved) return {errno, {}};
    return {0, resolved.get()};
  }

  FolderListing ListFolder(const std::string& path) override {
    const std::unique_ptr<DIR, FolderCloser> folder(::opendir(path.c_str()));
    if (!folder) return {errno, {}};
    FolderListing listing;
    // readdir gives null both at the end and on failure, and only errno tells them apart. It is
    // cleared before each call because storing a name may change it.
    errno = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") listing.names.emplace_back(name);
      errno = 0;
    }
    // Read before the folder is closed on return, as closing could change errno. On an error the
    // names found so far are still in the listing.
    listing.error = errno;
    return listing;
  }

  // Syncing the folder itself makes new and renamed entries in it durable. The result is that of
  // the sync; a failed close is not reported.
  SystemError SyncFolder(const std::string& path) override {
    const OpenedFile folder = OpenWith(path, O_RDONLY | O_DIRECTORY, 0);
    if (folder.error != 0) return folder.error;
    const SystemError error = Sync(folder.handle);
    Close(folder.handle);
    return error;
  }

 private:
  static OpenedFile OpenWith(const std::string& path, int flags, unsigned permissions) {
    for (;;) {
      // O_CLOEXEC keeps the descriptor from passing to a program started with exec. The process's
      // umask can take bits away from the permissions.
      const int handle = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(permissions));
      if (handle >= 0) return {0, handle};
      if (errno != EINTR) return {errno, -1};
    }
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  // Built on the first call and shared by all callers; it holds no state of its own.
  static PosixFileSystem system;
  return system;
}

}  // namespace cantoplex
