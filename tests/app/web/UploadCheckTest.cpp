/*
 * Gives CheckUpload names and contents and compares its verdict: a stored name, or a reason for
 * the refusal. The first test mostly varies the contents, while the parameterised one varies the
 * name over contents that stay the same. In both, the expected text also decides which verdict is
 * looked for, so a table row needs no separate flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/web/UploadCheck.h"

namespace cantoplex {
namespace {

// What a file offered to the page's folder becomes: the name it is stored
// under, or the sentence that says why it is refused.
TEST(UploadCheck, TakesMusicFilesUnderTheProgramsNamesAndSaysWhyItRefusesTheRest) {
  // An accepted text with a comment, a rest, an empty line and a number in exponent form (1E+03 is
  // 1000).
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
      {"a+b.snd", tune, "\"a+b.snd\" has \"+\", a character that no file name here can have"},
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
    // A leading quote marks a refusal, since a reason opens with the quoted name and no stored
    // name here does. Only the start of the reason is compared.
    if (expected.starts_with("\"")) {
      EXPECT_FALSE(verdict.accepted) << c.name << ": " << verdict.name;
      EXPECT_TRUE(verdict.reason.starts_with(expected)) << verdict.reason;
    } else {
      EXPECT_TRUE(verdict.accepted) << c.name << ": " << verdict.reason;
      EXPECT_EQ(verdict.name, expected);
    }
  }
}

// Good contents, with blanks around the number and the comma, so that a refusal in the cases below
// can come only from the name.
const std::string Tune = "; A tune\r\n 262 ,  20\r\n";

struct NameCase {
  const char* what;
  std::string offered;
  std::string stored;  // empty: refused
  std::string told;    // the note when stored, a part of the reason when refused
};

class UploadNames : public testing::TestWithParam<NameCase> {};

// Names take the shape typing them at the prompt gives them, and a refusal
// names the character that refused it.
TEST_P(UploadNames, FollowTheTypedNameRules) {
  const NameCase& c = GetParam();
  const UploadVerdict verdict = CheckUpload(c.offered, Tune);
  if (c.stored.empty()) {
    EXPECT_FALSE(verdict.accepted) << verdict.name;
    EXPECT_NE(verdict.reason.find(c.told), std::string::npos) << verdict.reason;
    return;
  }
  ASSERT_TRUE(verdict.accepted) << verdict.reason;
  EXPECT_EQ(verdict.name, c.stored);
  // The note is compared whole: an empty one means the name was taken without remark, and a change
  // to capitals alone earns none.
  EXPECT_EQ(verdict.note, c.told);
}

const std::string Cut = "the name cut to 8 characters, as a typed name is";
const std::string Blanks = "the name without its blanks";

// The cut to eight characters decides whether a dot matters: abcdefgh.x loses its dot and is
// stored as ABCDEFGH, while my.tune has its dot in third place and is refused. The name with a NUL
// is built with its length, 7, because a plain literal would end at the NUL. Tests are named by
// index, as GoogleTest allows no blanks or commas in a test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UploadNames,
    testing::Values(NameCase{"plain", "tune.snd", "TUNE.SND", ""},
                    NameCase{"capitals kept", "TUNE.SND", "TUNE.SND", ""},
                    NameCase{"long, cut", "verylongname.snd", "VERYLONG.SND", Cut},
                    NameCase{"a dot past the eighth character, cut away", "abcdefgh.x.SND", "ABCDEFGH.SND", Cut},
                    NameCase{"blanks at the ends", "  tune .snd ", "TUNE.SND", Blanks},
                    NameCase{"a blank inside kept", "my song.snd", "MY SONG.SND", ""},
                    NameCase{"PC characters above 127", "café.snd", "CAFé.SND", ""},
                    NameCase{"a dot inside", "my.tune.snd", "", "has a dot before .SND"},
                    NameCase{"nothing before .SND", " .snd", "", "no name before .SND"},
                    NameCase{"a NUL inside", std::string("a\0b.snd", 7), "", "has a NUL character"},
                    NameCase{"a tab inside", "a\tb.snd", "", "a control character (code 9)"},
                    NameCase{"a snowman", "\xE2\x98\x83.snd", "", "has \"\xE2\x98\x83\", a character that the PC's"},
                    NameCase{"a star", "a*b.snd", "", "has \"*\", a character that no file name here can have"},
                    NameCase{"a separator", "a/b.snd", "", "has \"/\""},
                    NameCase{"another kind", "tune.txt", "", "only .SND files"}),
    [](const testing::TestParamInfo<NameCase>& info) { return "Case" + std::to_string(info.index); });

TEST(UploadCheck, TheReasonQuotesTheNameOnOneLine) {
  const UploadVerdict verdict = CheckUpload(std::string("a\0b.snd", 7), Tune);
  // The NUL is shown as a question mark. Searching backwards from position 0 can match only at the
  // very start.
  EXPECT_EQ(verdict.reason.rfind("\"a?b.snd\" ", 0), 0u) << verdict.reason;
}

}  // namespace
}  // namespace cantoplex
