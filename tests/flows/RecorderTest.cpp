/*
 * Records tunes through Create File with scripted keys, then checks the file's lines, the tones
 * logged and the status line on the final screen. A note key sounds its note and adds a line with
 * frequency and duration, where P is a rest written as 32000; function keys change the octave or
 * duration for the notes after them. Both values outlive a screen, so what Play File leaves behind
 * shapes a later recording.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

TEST(Recorder, NoteKeysSoundAndRecordTheirLines) {
  ProgramRun run("type 1\nkey Enter\ntype tune\nkey Enter\ntype QWPE\nwait 2\ntype Z\nwait 0.5\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"262,  20", "294,  20", "32000,  20", "330,  20"}));
  // 20 hundredths are 3.64 clock ticks: 22 x 3.64 rounds to 80, and 80 + 40 makes 120 periods.
  EXPECT_EQ(ToneSummary(run.tones), "262/120 294/120 32000/120 330/120");
  // The notes follow each other without a gap, each 120 timer periods after
  // the one before it, to the nearest sample.
  const auto tones = ParseToneLog(run.tones);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    // Rounding the total rather than each step keeps errors from adding up: for i = 1 the note is
    // due at sample 9886.59 and starts at 9887.
    const double exactSamples = i * 120 * 2048 * 48000 / 1193180.0;
    EXPECT_NEAR(tones[i].startSeconds, std::round(exactSamples) / 48000.0, 1e-6) << i;
  }
  EXPECT_EQ(run.screen[23], " Octave: 4     Duration: 20 /100 sec   Curent Note: 5");
}

TEST(Recorder, OtherKeysRecordNothingAndLowerCaseCounts) {
  ProgramRun run("type 1\nkey Enter\ntype song\nkey Enter\nkey Space Enter Esc F5 Up\ntype 4x19q\nwait 1\ntype z\n");
  EXPECT_EQ(run.File("SONG.SND"), MusicFile("SONG.SND", {"262,  20"}));
  EXPECT_EQ(run.screen[23], " Octave: 4     Duration: 20 /100 sec   Curent Note: 2");
}

TEST(Recorder, ZAtOnceGivesTheHeaderAloneAndLeavesTheCounter) {
  ProgramRun run({{"TUNE.SND", MusicFile("TUNE.SND", {"440,  20", "494,  20"})}},
                 "type 1\nkey Enter\ntype Tune\nkey Enter\ntype Z\nwait 0.5\n");
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {}));  // the old notes are gone
  EXPECT_EQ(run.screen[23], " Octave: 4     Duration: 20 /100 sec   Curent Note: 1");
}

TEST(Recorder, FunctionKeysBetweenNotesChangeTheNextNote) {
  ProgramRun run("type 1\nkey Enter\ntype up\nkey Enter\ntype y\nwait 0.5\nkey F2\nwait 0.5\ntype yU\nwait 1\n" +
                 Repeat("key F2\nwait 0.1\n", 3) + "type u\nwait 1\ntype z\n");
  // The last three F2 presses raise the octave by just two, from 5 to 7, where it stops: 987.77 x
  // 4 gives 3951.
  EXPECT_EQ(run.File("UP.SND"), MusicFile("UP.SND", {"440,  20", "880,  20", "988,  20", "3951,  20"}));
  EXPECT_EQ(ToneSummary(run.tones), "440/120 880/120 988/120 3951/120");
}

TEST(Recorder, HundredHundredthsLastEighteenPointTwoTicks) {
  // 85 presses from 20 would give 105; the duration stops at 100.
  ProgramRun run("type 1\nkey Enter\ntype long\nkey Enter\nwait 0.1\n" + Repeat("key F4\nwait 0.01\n", 85) +
                 "type q\nwait 2\ntype z\n");
  EXPECT_EQ(run.File("LONG.SND"), MusicFile("LONG.SND", {"262,  100"}));
  // 18.2 ticks: 22 x 18.2 rounds to 400, and 400 + 200 periods.
  EXPECT_EQ(ToneSummary(run.tones), "262/600");
}

TEST(Recorder, ToneThatCannotSoundEndsTheProgramBeforeItsLineIsWritten) {
  // Play File leaves the octave at 0, whose notes lie below what a tone can be.
  ProgramRun run({{"A.SND", "440, 1\r\n"}},
                 "type 2\nkey Enter\ntype a\nkey Enter\nwait 3\ntype 1\nkey Enter\ntype b\nkey Enter\nwait 0.2\n"
                 "key F3\nwait 0.2\ntype p\nwait 0.5\ntype q\nwait 1\n");
  // At octave 0 the 262 of Q drops to about 16 Hz (262 / 16). The tone is tried before the line is
  // written, so Q leaves none.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.screen[1], "Error : 5");
  EXPECT_EQ(run.screen[2], "Attempting to return to dos...");
  // F3 made the duration 1 hundredth; the rest before Q was recorded.
  EXPECT_EQ(run.File("B.SND"), MusicFile("B.SND", {"32000,  1"}));
}

TEST(Recorder, DurationZeroLeftByThePlayerRecordsSilentNotes) {
  ProgramRun run({{"A.SND", "440, 1\r\n"}},
                 "type 2\nkey Enter\ntype a\nkey Enter\nwait 3\ntype 1\nkey Enter\ntype b\nkey Enter\nwait 0.2\n"
                 "key F2\nwait 0.2\ntype y\nwait 1\ntype z\n");
  // F2 lifts the octave from 0 to 1, three below the usual 4: 440 / 8 = 55.
  EXPECT_EQ(run.File("B.SND"), MusicFile("B.SND", {"55,  0"}));
}

TEST(Recorder, F10EndsTheRecordingAndKeepsEveryLine) {
  ProgramRun run("type 1\nkey Enter\ntype keep\nkey Enter\ntype qw\nwait 1\nkey F10\nwait 1\ntype e\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.File("KEEP.SND"), MusicFile("KEEP.SND", {"262,  20", "294,  20"}));
}

}  // namespace
}  // namespace cantoplex
