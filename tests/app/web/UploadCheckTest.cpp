#include <gtest/gtest.h>

#include <string>

#include "app/web/UploadCheck.h"

namespace cantoplex {
namespace {

// What a file offered to the page's folder becomes: the name it is stored
// under, or the sentence that says why it is refused.
TEST(UploadCheck, TakesMusicFilesUnderTheProgramsNamesAndSaysWhyItRefusesTheRest) {
  const std::string tune = "; a tune\r\n440,  20\r\n32000, 10\r\n\r\n1E+03, 5\r\n";
  const struct {
    const char* name;
    std::string contents;
    const char* stored;  // or the start of the reason
  } cases[] = {
      {"tune.snd", tune, "TUNE.SND"},
      {"Tune.SND", tune + "\x1A", "TUNE.SND"},       // a DOS editor's end of text
      {"caf\xc3\xa9.snd", tune, "CAF\xc3\xa9.SND"},  // é has no capital in code page 437
      {"tune.txt", tune, "\"tune.txt\" is not a music file: only .SND files"},
      {"a+b.snd", tune, "\"a+b.snd\" cannot be a file name here: it has a character"},
      {"tune.snd", "", "\"tune.snd\" is empty"},
      {"tune.snd", " \r\n\t\r\n", "\"tune.snd\" is empty"},
      {"tune.snd", std::string("440, 20\r\n\x01\r\n"), "\"tune.snd\" is not a music file: it is not text"},
      {"tune.snd", "; fine\r\n440, 20\r\nhello\r\n", "\"tune.snd\" is not a music file: line 3 is neither"},
      {"tune.snd", "440 20\r\n", "\"tune.snd\" is not a music file: line 1 is neither"},
      {"tune.snd", "440, 2x\r\n", "\"tune.snd\" is not a music file: line 1 is neither"},
      {"tune.snd", std::string(LargestUploadBytes + 1, ';'), "\"tune.snd\" is too large for a music file"},
  };
  for (const auto& c : cases) {
    const UploadVerdict verdict = CheckUpload(c.name, c.contents);
    const std::string expected = c.stored;
    if (expected.starts_with("\"")) {
      EXPECT_FALSE(verdict.accepted) << c.name << ": " << verdict.name;
      EXPECT_TRUE(verdict.reason.starts_with(expected)) << verdict.reason;
    } else {
      EXPECT_TRUE(verdict.accepted) << c.name << ": " << verdict.reason;
      EXPECT_EQ(verdict.name, expected);
    }
  }
}

}  // namespace
}  // namespace cantoplex
