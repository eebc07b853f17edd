// Big music files through the built program and the script host: a 50 MB
// file, a 10 MB single line, a 10 MB single field and a file of 100 000
// notes. The Player plays each to its end, with a peak memory that does not
// grow with the file (each is compared with a file a tenth of its size), and
// the Editor refuses every one of them that holds more notes than it can,
// leaving it untouched. The times are printed, never asserted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "console/TempFolder.h"
#include "robust/ChildProcess.h"
#include "robust/ProgramRig.h"

namespace cantoplex::testing {
namespace {

constexpr std::size_t Megabyte = 1024 * 1024;

// A file made of one piece repeated until it reaches a size; the number of
// pieces written.
std::size_t WriteRepeated(const std::string& path, const std::string& start, const std::string& piece,
                          std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out << start;
  std::size_t pieces = 0;
  for (std::size_t size = start.size(); size < bytes; size += piece.size(), ++pieces) out << piece;
  if (!out) throw std::runtime_error("cannot write the big file");
  return pieces;
}

struct BigFile {
  std::size_t bytes = 0;
  int notes = 0;  // as the Player counts them
};

// Comments, notes as Create File writes them, and notes whose frequency
// field stands after thousands of blanks and leading zeros.
BigFile MixedFile(const std::string& path, std::size_t bytes) {
  const std::string block =
      "; part of a long tune\r\n"
      "262,  20\r\n262,  20\r\n262,  20\r\n262,  20\r\n" +
      std::string(4000, ' ') + std::string(4000, '0') + "440,  20\r\n";
  const std::size_t blocks = WriteRepeated(path, CreatedMusicFile("BIG.SND", 0), block, bytes);
  return {std::filesystem::file_size(path), static_cast<int>(blocks * 5)};
}

// Notes without a single line end, blanks between their fields.
BigFile SingleLineOfNotes(const std::string& path, std::size_t bytes) {
  const std::string note = "262," + std::string(100, ' ') + "20," + std::string(100, ' ');
  const std::size_t notes = WriteRepeated(path, "", note, bytes);
  return {std::filesystem::file_size(path), static_cast<int>(notes)};
}

// One note whose frequency field is as long as the file.
BigFile SingleField(const std::string& path, std::size_t bytes) {
  WriteRepeated(path, "", std::string(4096, '0'), bytes);
  std::ofstream(path, std::ios::binary | std::ios::app) << "440, 20";
  return {std::filesystem::file_size(path), 1};
}

BigFile PlainNotes(const std::string& path, int notes) {
  std::ofstream(path, std::ios::binary) << CreatedMusicFile("BIG.SND", notes);
  return {std::filesystem::file_size(path), notes};
}

struct Played {
  ChildEnd end;
  std::string screen;  // the text screen once the file has been played
};

// Plays BIG.SND of the folder, then waits at the main menu for the screen.
Played PlayBigFile(const TempFolder& drive) {
  const TempFolder scripts;
  const std::string screen = scripts / "end.txt";
  scripts.Put("play.keys", "type 2\nkey Enter\ntype BIG\nkey Enter\nwait 100000000\nscreen " + screen + "\n");
  ChildProcess program({CANTOPLEX_BINARY, "--script", scripts / "play.keys"}, drive.Path().string(),
                       CantoplexEnvironment());
  Played played{program.Wait(), {}};
  played.screen = std::filesystem::exists(screen) ? scripts.Bytes("end.txt") : "";
  return played;
}

void ExpectPlayedThrough(const Played& played, const BigFile& file) {
  EXPECT_EQ(played.end.exitStatus, 0);
  EXPECT_NE(played.screen.find("1) Create File"), std::string::npos) << played.screen;
  EXPECT_NE(played.screen.find("Curent Note: " + std::to_string(file.notes + 1)), std::string::npos)
      << "not every note was played:\n"
      << played.screen;
}

// Plays the file at a tenth of its size and at its size: both to the end,
// the larger with no more memory than a quarter of the growth in size, give
// or take what two runs of one file differ by (a few hundred KB).
void PlaySmallAndBig(const char* what, const std::function<BigFile(const std::string&, std::size_t)>& make,
                     std::size_t bytes) {
  std::vector<BigFile> files;
  std::vector<Played> plays;
  for (const std::size_t size : {bytes / 10, bytes}) {
    const TempFolder drive;
    files.push_back(make(drive / "BIG.SND", size));
    plays.push_back(PlayBigFile(drive));
    ExpectPlayedThrough(plays.back(), files.back());
  }
  const long growthKb = plays[1].end.peakMemoryKb - plays[0].end.peakMemoryKb;
  const long sizeGrowthKb = static_cast<long>((files[1].bytes - files[0].bytes) / 1024);
  constexpr long NoiseKb = 2048;
  EXPECT_LT(growthKb, sizeGrowthKb / 4 + NoiseKb) << "the memory grows with the file";
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::cout << what << ": " << files[i].bytes / 1024 << " KB, " << files[i].notes << " notes played in "
              << plays[i].end.seconds << " s, peak memory " << plays[i].end.peakMemoryKb << " KB\n";
  }
}

TEST(BigInputsTest, ThePlayerPlaysA50MegabyteFileInTheMemoryOfA5MegabyteOne) {
  PlaySmallAndBig("mixed file", MixedFile, 50 * Megabyte);
}

TEST(BigInputsTest, ThePlayerPlaysA10MegabyteSingleLineInTheMemoryOfA1MegabyteOne) {
  PlaySmallAndBig("single line", SingleLineOfNotes, 10 * Megabyte);
}

TEST(BigInputsTest, ThePlayerPlays100000NotesInTheMemoryOf10000) {
  PlaySmallAndBig(
      "plain notes",
      [](const std::string& path, std::size_t notes) { return PlainNotes(path, static_cast<int>(notes)); }, 100000);
}

// A field is held whole, so its memory grows with it, but by no more than
// a few copies of it.
TEST(BigInputsTest, ThePlayerPlaysA10MegabyteSingleField) {
  std::vector<long> peaks;
  std::vector<std::size_t> sizes;
  for (const std::size_t size : {Megabyte, 10 * Megabyte}) {
    const TempFolder drive;
    const BigFile file = SingleField(drive / "BIG.SND", size);
    const Played played = PlayBigFile(drive);
    ExpectPlayedThrough(played, file);
    peaks.push_back(played.end.peakMemoryKb);
    sizes.push_back(file.bytes);
    std::cout << "single field: " << file.bytes / 1024 << " KB played in " << played.end.seconds << " s, peak memory "
              << played.end.peakMemoryKb << " KB\n";
  }
  EXPECT_LT(peaks[1] - peaks[0], static_cast<long>(4 * (sizes[1] - sizes[0]) / 1024));
}

struct EditorCase {
  const char* name;
  std::function<BigFile(const std::string&)> make;
};
void PrintTo(const EditorCase& editorCase, std::ostream* out) { *out << editorCase.name; }

// Whether two files hold the same bytes, read a megabyte at a time.
bool SameContents(const std::string& one, const std::string& other) {
  std::ifstream a(one, std::ios::binary);
  std::ifstream b(other, std::ios::binary);
  std::vector<char> bufferA(Megabyte);
  std::vector<char> bufferB(Megabyte);
  while (a && b) {
    a.read(bufferA.data(), static_cast<std::streamsize>(bufferA.size()));
    b.read(bufferB.data(), static_cast<std::streamsize>(bufferB.size()));
    if (a.gcount() != b.gcount() || !std::equal(bufferA.begin(), bufferA.begin() + a.gcount(), bufferB.begin())) {
      return false;
    }
  }
  return a.eof() && b.eof();
}

class BigInputsEditorTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(BigInputsEditorTest, TheEditorRefusesTheFileAndLeavesItUntouched) {
  const TempFolder drive;
  const TempFolder scripts;
  GetParam().make(drive / "BIG.SND");
  std::filesystem::copy_file(drive / "BIG.SND", scripts / "before.SND");
  const auto modified = std::filesystem::last_write_time(drive / "BIG.SND");
  const std::string screen = scripts / "refused.txt";
  scripts.Put("edit.keys", "type 3\nkey Enter\ntype BIG\nkey Enter\nwait 1\nscreen " + screen +
                               "\nkey Space\nwait 1\ntype 4\nkey Enter\n");
  ChildProcess program({CANTOPLEX_BINARY, "--script", scripts / "edit.keys"}, drive.Path().string(),
                       CantoplexEnvironment());
  const ChildEnd end = program.Wait();
  EXPECT_EQ(end.exitStatus, 0);
  const std::string shown = scripts.Bytes("refused.txt");
  EXPECT_NE(shown.find("more than 750 notes"), std::string::npos) << shown;
  EXPECT_EQ(drive.Entries(), std::vector<std::string>{"BIG.SND"});
  EXPECT_EQ(std::filesystem::last_write_time(drive / "BIG.SND"), modified);
  EXPECT_TRUE(SameContents(drive / "BIG.SND", scripts / "before.SND")) << "the file was changed";
  std::cout << GetParam().name << ": refused in " << end.seconds << " s, peak memory " << end.peakMemoryKb << " KB\n";
}

INSTANTIATE_TEST_SUITE_P(
    TooManyNotes, BigInputsEditorTest,
    ::testing::Values(EditorCase{"Notes100000", [](const std::string& path) { return PlainNotes(path, 100000); }},
                      EditorCase{"Mixed50Megabytes",
                                 [](const std::string& path) { return MixedFile(path, 50 * Megabyte); }},
                      EditorCase{"SingleLine10Megabytes",
                                 [](const std::string& path) { return SingleLineOfNotes(path, 10 * Megabyte); }}),
    [](const ::testing::TestParamInfo<EditorCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cantoplex::testing
