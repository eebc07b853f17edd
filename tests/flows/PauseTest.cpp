#include <gtest/gtest.h>

#include <string>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// The pause key halts the program at its next step boundary, not at once:
// keys typed before the halt stay typed, and only the key that ends the
// halt is swallowed.
struct PauseCase {
  const char* name;
  std::string keys;  // in Create File, on a new file T.SND
  std::initializer_list<const char*> recorded;
  double lastNoteStartSeconds;  // when the last recorded note began
};

TEST(Pause, HaltsAtTheNextStepAndSwallowsOnlyTheKeyThatEndsIt) {
  const PauseCase cases[] = {
      // A note key typed with the pause is kept; R ends the halt a second later.
      {"during a tone wait",
       "type qw\nwait 0.05\nkey Pause\ntype e\nwait 1\ntype r\nwait 1\n",
       {"262,  20", "294,  20", "330,  20"},
       1.05},
      // Waiting for a key: the halt begins at the loop's next turn.
      {"at a key loop",
       "type q\nwait 0.5\nkey Pause\nwait 1\ntype t\nwait 0.5\ntype y\nwait 1\n",
       {"262,  20", "440,  20"},
       2.0},
  };
  const std::string start = "type 1\nkey Enter\ntype t\nkey Enter\nwait 0.1\n";
  for (const PauseCase& c : cases) {
    const ProgramRun run(start + c.keys + "type z\nwait 0.5\n");
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.File("T.SND"), MusicFile("T.SND", c.recorded)) << c.name;
    const auto tones = ParseToneLog(run.tones);
    ASSERT_FALSE(tones.empty()) << c.name;
    EXPECT_NEAR(tones.back().startSeconds, 0.1 + c.lastNoteStartSeconds, 0.03) << c.name << "\n" << run.tones;
  }
}

// Enter typed right after the pause finishes the Choice line: the menu goes
// on to Play File, where the halt begins, and the key that ends it is not
// part of the file name typed next.
TEST(Pause, DuringALineTheLineIsFinishedFirst) {
  const ProgramRun run({{"TUNE.SND", MusicFile("TUNE.SND", {"440,  20"})}},
                       "type 2\nkey Pause Enter\nwait 1\ntype x\nwait 0.1\ntype tune\nkey Enter\n"
                       "wait 0.1\nscreen play.txt\nwait 1\n");
  EXPECT_EQ(run.status, 0);
  const auto play = run.Screen("play.txt");
  EXPECT_EQ(play[6], " File:TUNE.SND");
  EXPECT_EQ(play[8], " File Completed");
  EXPECT_EQ(ToneSummary(run.tones), "440/120 32000/1188");
}

TEST(Pause, CtrlBreakDuringTheHaltStopsTheProgram) {
  const ProgramRun run(
      "type 1\nkey Enter\ntype t\nkey Enter\nwait 0.1\nkey Pause\nwait 0.5\nkey Ctrl+Break\n"
      "wait 0.5\nkey x\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.screen[8], "*Break*");
  EXPECT_EQ(run.screen[9], "Hit any key to return to system");
  EXPECT_EQ(run.File("T.SND"), MusicFile("T.SND", {}));
}

}  // namespace
}  // namespace cantoplex
