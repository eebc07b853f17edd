#include <gtest/gtest.h>

#include <string>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// Keys of one script line are pressed at once, faster than the program
// polls: they are collected in key-number order, and the handler of the
// later key runs inside the earlier one's, at its first step, before that
// one reads what it changes.

enum class Moment { Line, ToneWait };

const char* MomentName(Moment moment) { return moment == Moment::Line ? "line" : "tone wait"; }

// Reaching a value one press at a time, each served before the next comes:
// Create File's key loop polls between them.
std::string ReachedBy(const std::string& key, int times) {
  return "type 1\nkey Enter\ntype s\nkey Enter\nwait 0.1\n" + Repeat("key " + key + "\nwait 0.05\n", times) +
         "type z\nwait 0.1\n";
}

// The burst reaches the program at the main menu while its Choice line is
// read, or in Create File while a note waits for the one before it; either
// way its handlers run only once that operation has returned. The note E
// recorded last shows the octave and the duration it left.
std::string BurstAt(Moment moment, const std::string& setUp, const std::string& burst) {
  const std::string end = "wait 1\ntype e\nwait 1\ntype z\nwait 0.5\n";
  if (moment == Moment::Line)
    return setUp + "type 1\nwait 0.05\n" + burst + "wait 0.05\nkey Enter\ntype t\nkey Enter\n" + end;
  return setUp + "type 1\nkey Enter\ntype t\nkey Enter\ntype ee\nwait 0.05\n" + burst + end;
}

struct OctaveCase {
  const char* name;
  std::string setUp;
  const char* burst;
  int octave;            // after the burst
  const char* lastNote;  // E in that octave, as recorded
};

TEST(Bursts, FunctionKeysTogetherActInKeyOrderOneInsideTheOther) {
  const OctaveCase cases[] = {
      {"F1+F2 at octave 7", ReachedBy("F2", 3), "key F1 F2\n", 6, "1319,  20"},
      {"F2+F1 at octave 7", ReachedBy("F2", 3), "key F2 F1\n", 6, "1319,  20"},
      {"F1+F2 at octave 1", ReachedBy("F1", 3), "key F1 F2\n", 1, "41,  20"},
      {"F2+F1 at octave 1", ReachedBy("F1", 3), "key F2 F1\n", 1, "41,  20"},
  };
  for (const Moment moment : {Moment::Line, Moment::ToneWait}) {
    for (const OctaveCase& c : cases) {
      const ProgramRun run(BurstAt(moment, c.setUp, c.burst));
      const std::string where = std::string(c.name) + " during a " + MomentName(moment);
      EXPECT_EQ(run.status, 0) << where;
      EXPECT_TRUE(run.screen[23].starts_with(" Octave: " + std::to_string(c.octave) + " "))
          << where << ": " << run.screen[23];
      const std::string file = run.File("T.SND");
      EXPECT_TRUE(file.ends_with(std::string(c.lastNote) + "\r\n")) << where << ":\n" << file;
    }
  }
}

struct DurationCase {
  const char* name;
  std::string setUp;
  int hundredths;
};

TEST(Bursts, DurationKeysTogetherActInKeyOrderOneInsideTheOther) {
  const DurationCase cases[] = {
      {"F3+F4 at 100", ReachedBy("F4", 80), 99},
      {"F3+F4 at 1", ReachedBy("F3", 19), 1},
  };
  for (const Moment moment : {Moment::Line, Moment::ToneWait}) {
    for (const DurationCase& c : cases) {
      const ProgramRun run(BurstAt(moment, c.setUp, "key F4 F3\n"));
      const std::string where = std::string(c.name) + " during a " + MomentName(moment);
      const std::string shown = "Duration: " + std::to_string(c.hundredths) + " ";
      EXPECT_NE(run.screen[23].find(shown), std::string::npos) << where << ": " << run.screen[23];
      const std::string file = run.File("T.SND");
      EXPECT_TRUE(file.ends_with("330,  " + std::to_string(c.hundredths) + "\r\n")) << where << ":\n" << file;
    }
  }
}

// F10 pressed with another function key ends the program at the other
// key's first step: that key changes nothing, and what was recorded stays.
TEST(Bursts, F10WithAnotherKeyEndsTheProgramBeforeTheOtherActs) {
  for (const Moment moment : {Moment::Line, Moment::ToneWait}) {
    const ProgramRun run(BurstAt(moment, "", "key F1 F10\n"));
    EXPECT_EQ(run.status, 0) << MomentName(moment);
    EXPECT_TRUE(run.screen[23].starts_with(" Octave: 4 ")) << MomentName(moment) << ": " << run.screen[23];
  }
  const ProgramRun inTone(BurstAt(Moment::ToneWait, "", "key F1 F10\n"));
  EXPECT_EQ(inTone.File("T.SND"), MusicFile("T.SND", {"330,  20"}));  // the note whose tone was awaited is not written
}

const std::string Tune = MusicFile("TUNE.SND", {"262,  20", "294,  20", "330,  20", "349,  20"});

// Row 7 of the edit table for a note, with the marker where it stands.
std::string TopRow(const char* frequency, const char* duration, int note, bool durationMarked = false) {
  std::string frequencyCell = std::string(frequency) + std::string(10 - std::string(frequency).size(), ' ');
  std::string durationCell = std::string(duration) + std::string(10 - std::string(duration).size(), ' ');
  if (durationMarked) durationCell.back() = '-';
  return " " + frequencyCell + "\u2502" + durationCell + "\u2502 " + std::to_string(note);
}

struct EditorCase {
  const char* name;
  const char* keys;  // after the tune is open
  std::string topRow;
  std::initializer_list<const char*> saved;
};

TEST(Bursts, KeypadKeysTogetherLeaveTheTableShowingTheTopNote) {
  const EditorCase cases[] = {
      {"2+6", "key KP2 KP6\nwait 0.1\n", TopRow("294", "20", 2, true), {"262, 20", "294, 35", "330, 20", "349, 20"}},
      // The second P waits for the first one's tone.
      {"2+6 during a tone wait",
       "type PP\nwait 0.05\nkey KP2 KP6\nwait 2.5\n",
       TopRow("294", "20", 2, true),
       {"262, 20", "294, 35", "330, 20", "349, 20"}},
      {"8+2 on the first note",
       "key KP8 KP2\nwait 0.1\n",
       TopRow("262", "20", 1),
       {"35, 20", "294, 20", "330, 20", "349, 20"}},
      {"2+2 on the last note",
       "key KP2\nwait 0.1\nkey KP2\nwait 0.1\nkey KP2\nwait 0.1\nkey KP2 KP2\nwait 0.1\n",
       TopRow("349", "20", 4),
       {"262, 20", "294, 20", "330, 20", "35, 20"}},
  };
  for (const EditorCase& c : cases) {
    const ProgramRun run({{"TUNE.SND", Tune}},
                         "type 3\nkey Enter\ntype tune\nkey Enter\nwait 0.1\n" + std::string(c.keys) +
                             "screen table.txt\nkey Enter\ntype 35\nkey Enter\nwait 0.1\ntype s\nwait 0.5\n");
    EXPECT_EQ(run.Screen("table.txt")[7], c.topRow) << c.name;
    EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", c.saved)) << c.name;  // Enter changed the note shown
  }
}

// While a line is typed the movement keys only wait; the line goes into the
// field chosen when Enter began it, and the table moves afterwards.
TEST(Bursts, KeypadKeysDuringALineMoveTheTableAfterIt) {
  const ProgramRun run({{"TUNE.SND", Tune}},
                       "type 3\nkey Enter\ntype tune\nkey Enter\nwait 0.1\n"
                       "key Enter\ntype 3\nwait 0.05\nkey KP2 KP6\nwait 0.05\ntype 5\nkey Enter\nwait 0.1\n"
                       "screen table.txt\ntype s\nwait 0.5\n");
  EXPECT_EQ(run.Screen("table.txt")[7], TopRow("294", "20", 2, true));
  EXPECT_EQ(run.File("TUNE.SND"), MusicFile("TUNE.SND", {"35, 20", "294, 20", "330, 20", "349, 20"}));
}

}  // namespace
}  // namespace cantoplex
