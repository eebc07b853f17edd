#include <gtest/gtest.h>

#include <string>

#include "music/MusicFileWriter.h"

namespace cantoplex {
namespace {

TEST(MusicHeader, IsSevenCommentLinesNamingTheFileInCapitals) {
  const auto lines = MusicHeaderLines("song.snd");
  EXPECT_EQ(lines[0], "; This file was created with the");
  EXPECT_EQ(lines[1], ";");
  EXPECT_EQ(lines[2], "; CANTOPLEX V0.01 - MUSIC FILE CREATOR");
  EXPECT_EQ(lines[3], "; By:Brasswig");
  EXPECT_EQ(lines[4], "; (C) Copyright 1991 Brasswig Inc.");
  EXPECT_EQ(lines[5], ";");
  EXPECT_EQ(lines[6], "; File:SONG.SND");
}

// A comma would end the comment early and turn the rest of the line into a
// note for the Player.
TEST(MusicHeader, NoLineHoldsACommaOrAQuote) {
  for (const std::string& line : MusicHeaderLines("TUNE.SND")) {
    EXPECT_EQ(line.find_first_of(",\""), std::string::npos) << line;
    EXPECT_EQ(line.front(), ';') << line;
  }
}

TEST(MusicHeader, OnlyLettersOfTheNameChange) {
  EXPECT_EQ(MusicHeaderLines("my song1.snd")[6], "; File:MY SONG1.SND");
  EXPECT_EQ(MusicHeaderLines("Tune.snd.SND")[6], "; File:TUNE.SND.SND");
}

TEST(FormatNoteLine, JoinsTheTextsWithCommaAndOneBlank) {
  const struct {
    std::string_view frequency;
    std::string_view duration;
    std::string_view line;
  } cases[] = {
      {"262", " 20", "262,  20"},  // Create File's duration text has its own blank
      {"262", "20", "262, 20"},    // the editor's texts have none
      {"32000", " 100", "32000,  100"},
      {"", "", ", "},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNoteLine(c.frequency, c.duration), c.line);
}

}  // namespace
}  // namespace cantoplex
