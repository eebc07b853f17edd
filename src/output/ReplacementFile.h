#pragma once

#include <string>
#include <string_view>

namespace cantoplex {

// A file written under a hidden name beside the file it replaces, which
// takes that file's place only at Commit, once its bytes are on the disk.
// Until then the old file, if any, stays whole; a replacement that is never
// committed is removed, so a failure leaves nothing behind.
class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the hidden file. Refuses a target that exists but is not a
  // plain file (a folder, a device), so that no rename can take its place.
  // Each call returns false on failure, with a one-line reason in Error().
  bool Create(const std::string& target);
  // Writes all of the bytes at the end of the file.
  bool Write(std::string_view bytes);
  // Syncs and closes the hidden file and renames it over the target.
  bool Commit();
  // Removes the hidden file; the target is left as it was.
  void Abandon();

  // The open hidden file, for libraries that write through a descriptor,
  // and its path, for those that open a path themselves.
  int Descriptor() const { return descriptor_; }
  const std::string& HiddenPath() const { return hidden_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& reason);

  std::string target_;
  std::string hidden_;
  int descriptor_ = -1;
  std::string error_;
};

}  // namespace cantoplex
