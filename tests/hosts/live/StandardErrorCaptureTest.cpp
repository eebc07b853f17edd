#include "hosts/live/StandardErrorCapture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/ScratchFile.h"

namespace cantoplex {
namespace {

// Standard error pointed at a file for as long as this lives.
class StandardErrorToFile {
 public:
  explicit StandardErrorToFile(const std::string& path) : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~StandardErrorToFile() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorToFile(const StandardErrorToFile&) = delete;
  StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

 private:
  int saved_;
};

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A library writes to standard error through the C streams or straight to
// the descriptor; both are kept, and standard error goes on where it went.
TEST(StandardErrorCaptureTest, KeepsWhatIsWrittenMeanwhileAndGivesStandardErrorBack) {
  ScratchFile file(".txt");
  std::string kept;
  {
    const StandardErrorToFile redirected(file.Path());
    std::fputs("before\n", stderr);
    {
      StandardErrorCapture capture;
      std::fputs("ALSA lib: buffered\n", stderr);
      ASSERT_EQ(write(STDERR_FILENO, "raw\n", 4), 4);
      kept = capture.Finish();
      std::fputs("after\n", stderr);
      EXPECT_EQ(capture.Finish(), "");  // once finished, nothing more is kept
    }
    std::fputs("at the end\n", stderr);
  }
  EXPECT_EQ(kept, "ALSA lib: buffered\nraw\n");
  EXPECT_EQ(Contents(file.Path()), "before\nafter\nat the end\n");
}

}  // namespace
}  // namespace cantoplex
