/*
 * Runs the whole program from a script of keys and compares the text screens it leaves. A script
 * types, waits and saves the screen under a name, and run.Screen gives the rows of that screen, or
 * nothing if the program ended before saving it. The index of a row is its number on the screen,
 * so entry 0 stays empty. The member run.screen holds what was showing at the end, which is how a
 * test looks at a program that has quit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using testing::ProgramRun;
using testing::Repeat;

// The start values: octave 4, 20 hundredths of a second and note 1. It is compared as a whole row,
// blanks included.
const std::string StatusAt = " Octave: 4     Duration: 20 /100 sec   Curent Note: 1";

TEST(MainMenuScript, StartsWithTheBannerTheMenuAndTheStatusLine) {
  ProgramRun run("wait 1\nscreen start.txt\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> expected = {
      "",
      "",
      " Cantoplex V0.01 - Music File Creator         (C) Copyright 1991 Brasswig Inc.",
      " By:Brasswig",
      "",
      "",
      " 1) Create File",
      " 2) Play File",
      " 3) Edit File",
      " 4) Quit to DOS",
      "",
      " Choice?",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      StatusAt,
      "",
      "",
  };
  EXPECT_EQ(run.Screen("start.txt"), expected);
  EXPECT_EQ(expected[2].size(), 78u) << "the title line runs from column 2 to 78";
}

TEST(MainMenuScript, RefusesALineWithACommaAndAsksAgain) {
  ProgramRun run("type a,b\nkey Enter\nwait 1\nscreen redo.txt\n");
  const auto rows = run.Screen("redo.txt");
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[11], " Choice? a,b");
  EXPECT_EQ(rows[12], "");
  EXPECT_EQ(rows[13], "Redo from start");
  // The menu puts its first prompt in column 2, but the repeated one starts in column 1, so it has
  // no leading blank.
  EXPECT_EQ(rows[14], "Choice?");
}

// Only the exact text "4" quits; the line input has already dropped blanks
// at the ends of the line. Anything else draws the menu anew, so the answer
// is gone from row 11 and the prompt stands there alone.
TEST(MainMenuScript, ComparesTheChoiceExactly) {
  // The quoted case keeps its inner blank, so the answer is "4 " and does not equal "4". The
  // unquoted "  4  " loses its blanks and quits.
  const struct {
    std::string typed;
    bool quits;
  } cases[] = {
      {"4", true}, {"  4  ", true}, {"04", false}, {"4a", false},     {"q", false},
      {"", false}, {"5", false},    {"40", false}, {"\"4 \"", false},
  };
  for (const auto& c : cases) {
    ProgramRun run("type " + c.typed + "\nkey Enter\nwait 1\nscreen after.txt\n");
    EXPECT_EQ(run.status, 0) << c.typed << run.errors;
    const auto after = run.Screen("after.txt");
    if (c.quits) {
      EXPECT_TRUE(after.empty()) << c.typed << ": the program should have ended";
      // The screen shows the line as typed, with its leading blanks, but a row comes without
      // trailing ones, so these are cut before comparing.
      const std::string line = " Choice? " + c.typed;
      EXPECT_EQ(run.screen[11], line.substr(0, line.find_last_not_of(' ') + 1)) << c.typed;
    } else {
      ASSERT_FALSE(after.empty()) << c.typed << ": the program ended";
      EXPECT_EQ(after[11], " Choice?") << c.typed;
      EXPECT_EQ(after[12], "") << c.typed;
      EXPECT_EQ(after[6], " 1) Create File") << c.typed;
    }
  }
}

TEST(MainMenuScript, EachChoiceEntersItsFlow) {
  const struct {
    std::string typed;
    std::string question;
  } cases[] = {
      {"1", " File name to write to?"},
      {"2", " File name to read from?"},
      {"3", " File to Edit?"},
  };
  // The script gives no answer to the flow's question, so the screen is saved while it waits. The
  // question stands on row 6, where the menu had its first choice.
  for (const auto& c : cases) {
    ProgramRun run("type " + c.typed + "\nkey Enter\nwait 1\nscreen flow.txt\n");
    const auto rows = run.Screen("flow.txt");
    ASSERT_FALSE(rows.empty()) << c.typed;
    EXPECT_EQ(rows[6], c.question) << c.typed;
    EXPECT_EQ(rows[7], "") << c.typed;
  }
}

// The error handler as a user meets it: a name at Play File's question that
// names no file is asked for again, as often as it takes.
TEST(MainMenuScript, AMissingFileToPlayIsAskedForAgain) {
  ProgramRun run(
      "type 2\nkey Enter\ntype nosuch\nkey Enter\nwait 1\nscreen bad1.txt\n"
      "type gone\nkey Enter\nwait 1\nscreen bad2.txt\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  for (const std::string screen : {"bad1.txt", "bad2.txt"}) {
    const auto rows = run.Screen(screen);
    ASSERT_FALSE(rows.empty()) << screen;
    EXPECT_EQ(rows[6], " File name to read from?") << screen;
    // The second refusal writes its message over the first; row 8 would fill if each one took a
    // new row.
    EXPECT_EQ(rows[7], " Bad File Name") << screen;
    EXPECT_EQ(rows[8], "") << screen;
  }
}

// A function key typed into the line acts once the line is finished, and
// F10 then ends the program before the choice is acted on.
TEST(MainMenuScript, F10AtTheChoicePromptEndsTheProgramWithTheChoiceUnused) {
  ProgramRun run("type 1\nkey F10\nkey Enter\nwait 1\nscreen after.txt\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(run.Screen("after.txt").empty());
  // Had the choice been acted on, the question for a file name would stand on this row instead.
  EXPECT_EQ(run.screen[6], " 1) Create File");
  EXPECT_EQ(run.screen[11], " Choice? 1");
  EXPECT_EQ(run.screen[23], StatusAt);
}

// Presses the key and Enter once a round and appends row 23 of each round's screen to statusLines.
// Enter is needed because a function key acts only when the line is finished; the empty answer
// then brings the menu back for the next round. The setUp keys run in the same program before
// round 1, so their changes carry over. A round whose screen is missing adds "(no screen)", which
// keeps the list in step with the rounds.
std::string StatusAfterRounds(const std::string& setUp, const std::string& key, int rounds,
                              std::vector<std::string>& statusLines) {
  std::string script = setUp;
  for (int round = 1; round <= rounds; ++round) {
    script += "key " + key + " Enter\nwait 1\nscreen s" + std::to_string(round) + ".txt\n";
  }
  ProgramRun run(script);
  for (int round = 1; round <= rounds; ++round) {
    const auto rows = run.Screen("s" + std::to_string(round) + ".txt");
    statusLines.push_back(rows.empty() ? "(no screen)" : rows[23]);
  }
  return run.errors;
}

std::string StatusWith(int octave, int hundredths) {
  return " Octave: " + std::to_string(octave) + "     Duration: " + std::to_string(hundredths) +
         " /100 sec   Curent Note: 1";
}

// From octave 4 the first three presses give 5, 6 and 7, and the other four must leave it at 7.
TEST(MainMenuScript, F2SevenTimesStopsAtOctaveSeven) {
  std::vector<std::string> lines;
  StatusAfterRounds("", "F2", 7, lines);
  const std::vector<std::string> expected = {StatusWith(5, 20), StatusWith(6, 20), StatusWith(7, 20), StatusWith(7, 20),
                                             StatusWith(7, 20), StatusWith(7, 20), StatusWith(7, 20)};
  EXPECT_EQ(lines, expected);
}

TEST(MainMenuScript, F4StopsAtOneHundredAndF3AtOne) {
  std::vector<std::string> up;
  // From 20, 78 presses reach 98, so the three recorded rounds show 99, 100 and the limit holding
  // at 100.
  StatusAfterRounds(Repeat("key F4 Enter\nwait 1\n", 78), "F4", 3, up);
  EXPECT_EQ(up, (std::vector<std::string>{StatusWith(4, 99), StatusWith(4, 100), StatusWith(4, 100)}));

  std::vector<std::string> down;
  // From 20, 18 presses reach 2; the first recorded round steps to 1 and the second must stay
  // there.
  StatusAfterRounds(Repeat("key F3 Enter\nwait 1\n", 18), "F3", 2, down);
  EXPECT_EQ(down, (std::vector<std::string>{StatusWith(4, 1), StatusWith(4, 1)}));
}

TEST(MainMenuScript, F1FromOctaveOneKeepsOne) {
  std::vector<std::string> lines;
  // Three presses bring octave 4 down to 1 before recording starts, so both recorded rounds press
  // against the lower limit.
  StatusAfterRounds(Repeat("key F1 Enter\nwait 1\n", 3), "F1", 2, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{StatusWith(1, 20), StatusWith(1, 20)}));
}

}  // namespace
}  // namespace cantoplex
