#pragma once

#include <string>
#include <utility>

#include "console/FileSystem.h"

namespace cantoplex {

// The program's folder in a web page: emscripten's files in memory, kept in
// the browser's IndexedDB by the page's folder sync, the one writer of the
// stored folder. Every call goes to the system's files as usual; where the
// console makes a folder durable (the last step of every save) the folder
// is written out to the browser's storage, and the program waits until it
// is there, so a reload or a closed tab loses no saved file. What other tabs
// of the page have stored comes in whenever the program looks at a file of
// the folder, so that what it finds under a name, and what a save keeps as
// the backup, is what the storage holds then. A storage that fails is a
// failing device (EIO), a full one a full disk (ENOSPC).
class PageFileSystem final : public FileSystem {
 public:
  // The folder the page keeps in its storage.
  explicit PageFileSystem(std::string folder) : folder_(std::move(folder)) {}

  OpenedFile OpenForReading(const std::string& path) override { return system_.OpenForReading(path); }
  OpenedFile CreateNew(const std::string& path, unsigned permissions) override {
    return system_.CreateNew(path, permissions);
  }
  ReadBytes Read(FileHandle file, std::span<char> buffer) override { return system_.Read(file, buffer); }
  SystemError Write(FileHandle file, std::span<const char> data) override { return system_.Write(file, data); }
  SystemError WriteAt(FileHandle file, std::uint64_t offset, std::span<const char> data) override {
    return system_.WriteAt(file, offset, data);
  }
  SystemError Sync(FileHandle file) override { return system_.Sync(file); }
  SystemError SetPermissions(FileHandle file, unsigned permissions) override {
    return system_.SetPermissions(file, permissions);
  }
  SystemError Close(FileHandle file) override { return system_.Close(file); }
  SystemError Rename(const std::string& from, const std::string& to) override { return system_.Rename(from, to); }
  SystemError Remove(const std::string& path) override { return system_.Remove(path); }
  StatusResult Status(const std::string& path) override;
  SystemError CheckWritable(const std::string& path) override { return system_.CheckWritable(path); }
  PathResult CanonicalPath(const std::string& path) override { return system_.CanonicalPath(path); }
  FolderListing ListFolder(const std::string& path) override { return system_.ListFolder(path); }

  SystemError SyncFolder(const std::string& path) override;

 private:
  bool IsStoredFile(const std::string& path) const;

  std::string folder_;
  FileSystem& system_ = SystemFileSystem();
};

}  // namespace cantoplex
