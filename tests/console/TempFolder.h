#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cantoplex {

// A fresh, empty folder for one test, removed with everything in it when
// the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string operator/(std::string_view relative) const { return (path_ / relative).string(); }
  std::string File(std::string_view relative) const { return *this / relative; }

  void Put(std::string_view relative, std::string_view bytes) const;
  std::string Bytes(std::string_view relative) const;
  void MakeFolder(std::string_view relative) const;
  // The names in a folder, sorted, hidden ones included.
  std::vector<std::string> Entries(std::string_view relative = ".") const;

 private:
  std::filesystem::path path_;
};

}  // namespace cantoplex
