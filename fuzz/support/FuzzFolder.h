#pragma once

#include <string>
#include <vector>

namespace cantoplex::fuzz {

// A fresh folder for one run of the program, holding the music files the
// key scripts name: TUNE (a short tune), ODD (every oddity of the format),
// BIG (more notes than the Editor holds) and LOW (a note Tone refuses).
// Removed with everything in it afterwards.
class FuzzFolder {
 public:
  FuzzFolder();
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The new files of output channels left behind: hidden names ending in a
  // tilde and eight hexadecimal digits.
  std::vector<std::string> HiddenEntries() const;

 private:
  std::string path_;
};

}  // namespace cantoplex::fuzz
