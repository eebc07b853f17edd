#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace cantoplex {

// A file name in the temporary folder for the running test alone, removed
// when the test ends.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& extension) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("cantoplex-") + test->test_suite_name() + "-" + test->name() + "-" +
                       std::to_string(getpid()) + extension;
    // A parameterised test's names hold slashes.
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = (std::filesystem::temp_directory_path() / name).string();
  }
  ~ScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace cantoplex
