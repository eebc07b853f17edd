/*
 * Copies a file block by block into an OutputFile, whose Commit puts the copy in place; an error
 * before that destroys it uncommitted, which removes the partial copy.
 */
#include "console/private/FileCopy.h"

#include <array>

#include "console/private/FileErrors.h"
#include "console/private/OutputFile.h"

namespace cantoplex {
namespace {

constexpr std::size_t CopyBlockBytes = 64 * 1024;

// The file being copied, closed however the copy ends.
class Source {
 public:
  Source(FileSystem& fileSystem, const std::string& path) : fileSystem_(fileSystem) {
    const OpenedFile opened = fileSystem_.OpenForReading(path);
    // Raising inside the constructor means the destructor does not run, so no unopened handle is
    // closed.
    if (opened.error != 0) RaiseFileError(opened.error);
    handle_ = opened.handle;
  }
  ~Source() { fileSystem_.Close(handle_); }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  FileHandle Handle() const { return handle_; }

 private:
  FileSystem& fileSystem_;
  FileHandle handle_ = -1;
};

}  // namespace

void CopyWholeOrNothing(FileSystem& fileSystem, const std::string& from, const HostName& to) {
  const StatusResult status = fileSystem.Status(from);
  if (status.error != 0) RaiseFileError(status.error);
  // No backup is passed, so keeping a backup through this function does not start another one.
  OutputFile copy(fileSystem, to, std::nullopt, status.status.permissions & 07777);
  {
    const Source source(fileSystem, from);
    std::array<char, CopyBlockBytes> block{};
    for (;;) {
      const ReadBytes read = fileSystem.Read(source.Handle(), block);
      if (read.error != 0) RaiseFileError(read.error);
      // A count of zero without an error is the end of the file.
      if (read.count == 0) break;
      copy.Write(std::string_view(block.data(), read.count));
    }
  }
  copy.Commit();
}

}  // namespace cantoplex
