#pragma once

// PLACEHOLDER: the files layer defines the seam between the channels and the
// operating system here (open, read, write, sync, rename, remove, directory
// listing), so that tests can make any of them fail.

namespace cantoplex {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
};

FileSystem& SystemFileSystem();

}  // namespace cantoplex
