#pragma once

#include <functional>

#include <array>
#include <cstddef>
#include <vector>

#include "console/FileSystem.h"

namespace cantoplex {

enum class FileCall {
  OpenForReading,
  CreateNew,
  Read,
  Write,
  WriteAt,
  Sync,
  SetPermissions,
  Close,
  Rename,
  Remove,
  Status,
  CheckWritable,
  CanonicalPath,
  ListFolder,
  SyncFolder,
};
inline constexpr std::size_t FileCallCount = static_cast<std::size_t>(FileCall::SyncFolder) + 1;

// The system's files, with any kind of call made to fail the way a full
// disk or a failing device makes it fail, and a count of the calls made.
class FaultyFileSystem final : public FileSystem {
 public:
  // Every call of that kind after the first `succeeding` ones fails with
  // `error` without reaching the system. A failing Close still releases the
  // file, as the system's close does.
  void Fail(FileCall call, SystemError error, int succeeding = 0);
  void Heal() { faults_ = {}; }

  int Calls(FileCall call) const { return calls_[Index(call)]; }
  // Runs before every write that reaches the system: a test's way to make
  // something happen in the middle of writing a file.
  void BeforeEachWrite(std::function<void()> hook) { beforeWrite_ = std::move(hook); }
  const std::vector<std::size_t>& WriteSizes() const { return writeSizes_; }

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

 private:
  struct Fault {
    SystemError error = 0;
    int succeeding = 0;
  };
  static std::size_t Index(FileCall call) { return static_cast<std::size_t>(call); }
  // Counts the call; the error it is to fail with, or 0.
  SystemError Injected(FileCall call);

  FileSystem& system_ = SystemFileSystem();
  std::array<Fault, FileCallCount> faults_{};
  std::array<int, FileCallCount> calls_{};
  std::vector<std::size_t> writeSizes_;
  std::function<void()> beforeWrite_;
};

}  // namespace cantoplex
