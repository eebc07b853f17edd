/*
 * Checks how a DOS file name becomes a path on the host. CheckDosName judges the spelling alone,
 * CutToDosName shortens one part of a path, and ResolveDosName follows a whole name below a start
 * folder and answers with the host path and whether something is there. The lookup tests share a
 * fixture that fills a fresh temporary folder and reads it through a FaultyFileSystem, so that a
 * listing can also be made to fail.
 */
#include <gtest/gtest.h>

#include "console/DosNames.h"
#include "support/ErrorOf.h"
#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"

namespace cantoplex {
namespace {

using namespace std::string_literals;

TEST(CheckDosName, RefusesEmptyNamesAndForbiddenCharacters) {
  const struct {
    // A std::string keeps its length, so the row with a zero byte reaches the check with all nine
    // characters. As a plain C string it would end after "TU".
    std::string name;
    // No value means the name passes. An empty name and a forbidden character have different error
    // numbers.
    std::optional<ErrorNumber> expected;
  } cases[] = {
      {"", ErrorNumber::BadFileNameOrNumber},
      {"TUNE.SND", std::nullopt},
      {"my tune.snd", std::nullopt},
      {"C:TUNE.SND", std::nullopt},
      {"q:\\music/TUNE.SND", std::nullopt},
      {"..\\TUNE.SND", std::nullopt},   // climbing out is a matter for the lookup
      {"\x82t\x94.SND", std::nullopt},  // PC letters above 127
      {"A+B.SND", ErrorNumber::BadFileName},
      {"A,B.SND", ErrorNumber::BadFileName},
      {"A;B.SND", ErrorNumber::BadFileName},
      {"A<B.SND", ErrorNumber::BadFileName},
      {"A=B.SND", ErrorNumber::BadFileName},
      {"A>B.SND", ErrorNumber::BadFileName},
      {"A[B.SND", ErrorNumber::BadFileName},
      {"A]B.SND", ErrorNumber::BadFileName},
      {"A|B.SND", ErrorNumber::BadFileName},
      {"A\"B.SND", ErrorNumber::BadFileName},
      {"*.SND", ErrorNumber::BadFileName},
      {"TUNE?.SND", ErrorNumber::BadFileName},
      {"TU\x01NE.SND", ErrorNumber::BadFileName},
      {"TUNE.SND\r", ErrorNumber::BadFileName},
      {"TU\0NE.SND"s, ErrorNumber::BadFileName},
      {"1:TUNE.SND", ErrorNumber::BadFileName},  // a colon only after a drive letter
      {"TUNE:SND", ErrorNumber::BadFileName},
      {"C:\\A:B.SND", ErrorNumber::BadFileName},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckDosName(c.name), c.expected) << c.name;
}

TEST(CutToDosName, KeepsEightAndThreeInCapitals) {
  const struct {
    // Name and extension are cut separately: "verylongname.sndx" keeps eight characters before the
    // dot and three after it. A second dot ends the extension, so "a.b.c" gives "A.B", and a dot
    // with nothing after it is dropped.
    std::string_view part;
    std::string_view cut;
  } cases[] = {
      {"tune.snd", "TUNE.SND"},
      {"verylongname.sndx", "VERYLONG.SND"},
      {"tune.snd.SND", "TUNE.SND"},
      {"12345678.123", "12345678.123"},
      {"123456789", "12345678"},
      {"a.b.c", "A.B"},
      {"tune.", "TUNE"},
      {"Mixed Case.Snd", "MIXED CA.SND"},
      {"\x82t\x82.snd", "\x82T\x82.SND"},  // only the ASCII letters have a case
  };
  for (const auto& c : cases) EXPECT_EQ(CutToDosName(c.part), c.cut) << c.part;
}

class ResolveDosNameTest : public ::testing::Test {
 protected:
  // The folder and the file in it are in mixed case on purpose: a lookup that merely returned the
  // cut name would answer MUSIC/INNER.SND and fail.
  void SetUp() override {
    folder_.Put("TUNE.SND", "x");
    folder_.MakeFolder("Music/Old");
    folder_.Put("Music/Inner.snd", "x");
  }

  HostName Resolve(std::string_view name) { return ResolveDosName(fileSystem_, folder_.Path().string(), name); }

  TempFolder folder_;
  FaultyFileSystem fileSystem_;
};

TEST_F(ResolveDosNameTest, FindsEntriesWhateverTheirCaseAndCutsNewNames) {
  const struct {
    std::string_view name;
    // An entry that exists comes back as the disk spells it, a new last part in its cut form:
    // "music\old\new.snd" gives Music/Old/NEW.SND.
    std::string_view relative;  // the host path below the start folder
    bool exists;
  } cases[] = {
      {"TUNE.SND", "TUNE.SND", true},
      {"tune.snd", "TUNE.SND", true},
      {"Tune.Snd", "TUNE.SND", true},
      {"tune.snd.SND", "TUNE.SND", true},
      {"tuneless.sndx", "TUNELESS.SND", false},
      {"C:TUNE.SND", "TUNE.SND", true},
      {"z:\\tune.snd", "TUNE.SND", true},
      {"\\tune.snd", "TUNE.SND", true},
      {"/tune.snd", "TUNE.SND", true},
      {".\\tune.snd", "TUNE.SND", true},
      {"music\\inner.snd", "Music/Inner.snd", true},
      {"MUSIC/INNER.SND", "Music/Inner.snd", true},
      {"c:/music\\old\\..\\inner.snd", "Music/Inner.snd", true},
      {"music\\\\inner.snd", "Music/Inner.snd", true},
      {"music\\..\\tune.snd", "TUNE.SND", true},
      {"new.snd", "NEW.SND", false},
      {"verylongname.sndx", "VERYLONG.SND", false},
      {"music\\old\\new.snd", "Music/Old/NEW.SND", false},
      {"\x82t\x82.snd", "\xC3\xA9T\xC3\xA9.SND", false},  // PC 130 is U+00E9
      {"music\\", "Music", true},
      {"C:", "", true},
  };
  for (const auto& c : cases) {
    const HostName resolved = Resolve(c.name);
    // Appending an empty path would add a trailing separator, which lexically_normal keeps, so the
    // bare drive "C:" needs the folder itself.
    const std::filesystem::path expected = c.relative.empty() ? folder_.Path() : folder_.Path() / c.relative;
    EXPECT_EQ(std::filesystem::path(resolved.path).lexically_normal(), expected.lexically_normal()) << c.name;
    EXPECT_EQ(resolved.exists, c.exists) << c.name;
  }
}

TEST_F(ResolveDosNameTest, FindsAPcCharacterNameWrittenEarlier) {
  // These bytes are the UTF-8 form of the letter that the PC name below writes as byte 0x82, so
  // the two match only after translation.
  folder_.Put("\xC3\xA9T\xC3\xA9.SND", "x");
  EXPECT_TRUE(Resolve("\x82t\x82.snd").exists);
}

TEST_F(ResolveDosNameTest, NothingOutsideTheStartFolderOrUnderAMissingFolderIsReached) {
  // Going up is allowed as long as the path stays inside: "music\..\tune.snd" resolves above, but
  // "music\..\..\TUNE.SND" goes down once and up twice. A file used as a folder, as in
  // "TUNE.SND\X.SND", counts as a missing folder.
  for (const std::string_view name : {"..\\TUNE.SND", "C:..\\TUNE.SND", "\\..\\TUNE.SND", "music\\..\\..\\TUNE.SND",
                                      "nowhere\\TUNE.SND", "music\\nowhere\\x.snd", "TUNE.SND\\X.SND", ".."}) {
    EXPECT_EQ(ErrorOf([&] { Resolve(name); }), NumberOf(ErrorNumber::PathNotFound)) << name;
  }
}

TEST_F(ResolveDosNameTest, PrefersTheExactSpellingThenTheFirstInByteOrder) {
  // A folder of its own is needed, as the fixture's already holds TUNE.SND. The file system must
  // tell case apart, or the spellings would be one file.
  TempFolder folder;
  folder.Put("tune.SND", "");
  folder.Put("Tune.snd", "");
  const std::string start = folder.Path().string();
  // Neither entry is spelled like the cut name TUNE.SND, so byte order decides: 'T' (0x54) comes
  // before 't' (0x74).
  EXPECT_EQ(std::filesystem::path(ResolveDosName(fileSystem_, start, "tune.snd").path).filename(), "Tune.snd");
  folder.Put("TUNE.SND", "");
  EXPECT_EQ(std::filesystem::path(ResolveDosName(fileSystem_, start, "tune.snd").path).filename(), "TUNE.SND");
}

TEST_F(ResolveDosNameTest, AFolderThatCannotBeListedRaisesItsError) {
  // The failure must not pass for an empty folder, which would make TUNE.SND look like a new name.
  fileSystem_.Fail(FileCall::ListFolder, EIO);
  EXPECT_EQ(ErrorOf([&] { Resolve("TUNE.SND"); }), NumberOf(ErrorNumber::DeviceIoError));
}

}  // namespace
}  // namespace cantoplex
