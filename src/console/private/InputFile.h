#pragma once

#include <array>
#include <cstddef>

#include "console/FileSystem.h"

namespace cantoplex {

// A file read from its start through a buffer of fixed size, so that a file
// of any length costs the same memory. A Ctrl-Z byte (26) ends the file for
// every reader, wherever it stands.
class InputFile {
 public:
  static constexpr int End = -1;
  static constexpr std::size_t BufferBytes = 4096;

  InputFile(FileSystem& fileSystem, FileHandle file) : fileSystem_(fileSystem), file_(file) {}
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The next byte (0 to 255) without taking it, or End. A failed read
  // raises its error number.
  int Peek();
  // Takes the byte that Peek gave.
  void Take() { ++next_; }

 private:
  void Fill();

  FileSystem& fileSystem_;
  FileHandle file_;
  std::array<char, BufferBytes> buffer_{};
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool atEnd_ = false;
};

}  // namespace cantoplex
