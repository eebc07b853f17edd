#include <gtest/gtest.h>

#include "flows/FlowFiles.h"
#include "player/PlayMusicFile.h"
#include "shell/ShellRig.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

constexpr const char* PlayScript = "type 2\nkey Enter\ntype tune\nkey Enter\nwait 1.2\nscreen play.txt\nwait 5\n";

// The screen Play File leaves behind for a file, before the menu is drawn.
struct PlayedScreen {
  explicit PlayedScreen(const std::string& file) : rig("type tune\nkey Enter\nwait 100") {
    WriteWholeFile(rig.folder.File("TUNE.SND"), file);
    rig.StartScreen();
    rig.Run([&] { PlayMusicFile(rig.console, rig.program.state); });
  }
  std::string operator[](int row) const { return rig.Row(row); }
  ShellRig rig;
};

TEST(Player, CommentsShowAndNotesSoundAsTheirFieldsSay) {
  // A comment with a comma and a line of a lone semicolon make a silent note
  // of length 0; a blank line is a note of frequency 0 whose length is the
  // next line; 0440 and 020 read as 440 and 20; the lone last field is
  // neither shown nor played.
  ProgramRun run({{"TUNE.SND",
                   "; first comment\r\n; second, with a comma\r\n;\r\n440, 20\r\n\r\n50\r\n"
                   "0440,020\r\n32000, 50\r\n;last\r\n"}},
                 PlayScript);
  EXPECT_EQ(ToneSummary(run.tones), "stop 440/120 0/300 440/120 32000/300 32000/1188");
  const auto play = run.Screen("play.txt");
  EXPECT_EQ(play[6], " File:TUNE.SND");
  EXPECT_EQ(play[7], " Playing...");
  EXPECT_EQ(play[8], " File Completed");
  EXPECT_EQ(play[9], " ; first comment");
  EXPECT_EQ(play[10], " ; second");
  EXPECT_EQ(play[11], "");
  EXPECT_EQ(play[23], " Octave: 0     Duration: 0 /100 sec   Curent Note: 6");
  // Back at the menu the status line keeps what playing left.
  EXPECT_EQ(run.screen[23], " Octave: 0     Duration: 0 /100 sec   Curent Note: 6");
}

TEST(Player, CommentsPastRowTwentyTwoAlternateBetweenTwentyOneAndTwentyTwo) {
  std::string file;
  for (int i = 1; i <= 17; ++i) file += "; comment " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  file += "262, 20\r\n";
  const PlayedScreen play(file);
  EXPECT_EQ(play[9], " ; comment 01");
  EXPECT_EQ(play[20], " ; comment 12");
  EXPECT_EQ(play[21], " ; comment 17");  // 15 went to 21, 16 to 22, 17 to 21 again
  EXPECT_EQ(play[22], " ; comment 16");
}

TEST(Player, FileOfCommentsOnlyPlaysNothingAndHeaderAloneShowsSix) {
  const PlayedScreen play(MusicFile("TUNE.SND", {}));
  EXPECT_EQ(play[14], " ;");
  EXPECT_EQ(play[15], "");  // "; File:TUNE.SND" is the last field: not shown
  // With no note played the status line still shows the values it was drawn
  // with, though playing has set them to 0 for the menu.
  EXPECT_EQ(play[23], " Octave: 4     Duration: 20 /100 sec   Curent Note: 1");
  EXPECT_EQ(play.rig.program.state.octave, 0);
  EXPECT_EQ(play.rig.program.state.durationMilliticks, 0.0f);
}

TEST(Player, TrailingBlanksEndTheFileAsItsEnd) {
  ProgramRun run({{"TUNE.SND", "440, 20\r\n    "}}, PlayScript);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ToneSummary(run.tones), "440/120 32000/1188");
}

TEST(Player, MissingFileIsAskedForAgainAndPlayingWritesOverTheMessage) {
  ProgramRun run({{"TUNE.SND", "440, 20\r\n"}},
                 "type 2\nkey Enter\ntype nothere\nkey Enter\ntype tune\nkey Enter\nwait 0.1\nscreen play.txt\n");
  const auto play = run.Screen("play.txt");
  EXPECT_EQ(play[6], " File:TUNE.SND");
  EXPECT_EQ(play[7], " Playing...ame");
  EXPECT_EQ(ToneSummary(run.tones), "440/120 32000/1188");
}

TEST(Player, FrequencyBeyondSixteenBitsEndsTheProgramWithErrorFive) {
  ProgramRun run({{"TUNE.SND", "440, 20\r\n40000, 20\r\n"}}, PlayScript);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "cantoplex: error 5: Illegal function call\n");
  EXPECT_EQ(run.screen[1], "Error : 5");
  EXPECT_EQ(run.screen[2], "Attempting to return to dos...");
}

}  // namespace
}  // namespace cantoplex
