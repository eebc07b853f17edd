/*
 * Checks scripted runs from the outside and script parsing from the inside. Most ScriptHost tests
 * run a whole script and judge the exit status, the error text or a saved screen; one drives a
 * console directly to compare two sound files. The Script tests call the key lookup and the parser
 * alone, where moments are samples at 48000 a second.
 */
#include <gtest/gtest.h>

#include "hosts/script/Script.h"
#include "support/OtherTools.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

TEST(ScriptHost, ScreenLineWaitsUntilTheTypedAheadKeysAreTaken) {
  const ProgramRun run("wait 0.5\ntype 12\nscreen typed.txt\n");
  // Rows count from 0, so this is the twelfth. Both digits show only if the screen is saved after
  // the program has read them.
  EXPECT_EQ(run.Screen("typed.txt")[11], " Choice? 12");
}

TEST(ScriptHost, ClockRunningAnHourPastTheLastLineStopsTheRunWithStatusTwo) {
  // Forty of the longest tones, each 65535 timer periods (112.5 s): the
  // program's waits for them take the clock past the hour.
  std::string file;
  // 40 times 112.5 s is 4500 s, or 75 minutes, a quarter hour over the limit.
  for (int i = 0; i < 40; ++i) file += "440, 360000\r\n";
  const ProgramRun run({{"LONG.SND", file}}, "type 2\nkey Enter\ntype long\nkey Enter\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("more than an hour past its last line"), std::string::npos) << run.errors;
}

TEST(ScriptHost, TheSoundFileTakesTheFormatOfItsExtension) {
  TempFolder folder;
  std::vector<std::int16_t> wav;
  for (const char* name : {"run.wav", "run.flac"}) {
    ScriptOptions options;
    options.wavPath = folder.File(name);
    ConsoleRig rig("wait 1", options);
    rig.Run([](Console& console) {
      console.Tone(440, 3.64f);
      console.Tone(0, 1.0f);
    });
    EXPECT_TRUE(rig.host.OutputErrors().empty()) << name;
    // Filled on the first pass only, so the WAV name has to come first in the list.
    if (wav.empty()) wav = ReadWavSamples(folder.File(name));
  }
  ASSERT_EQ(SoundRuns(wav).size(), 1u);
  // FLAC is lossless, so the decoded samples must match exactly, not nearly.
  EXPECT_EQ(DecodeSound(folder, folder.File("run.flac")), wav);
}

TEST(ScriptHost, BadScriptLinesAreRefusedWithTheirLineNumber) {
  const ProgramRun run("# a comment\n\ntype 1\nwiat 3\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("script.txt:4:"), std::string::npos) << run.errors;
}

TEST(Script, KeyNamesGiveThePcCodes) {
  const struct {
    const char* name;
    // The length is given because the text starts with a zero byte, where a plain literal would
    // end.
    std::string text;
    int eventKey;
  } cases[] = {
      {"Enter", "\r", 0},
      {"F1", std::string("\0;", 2), 1},
      {"Shift+F1", std::string("\0T", 2), 1},
      {"F12", std::string("\0\x86", 2), 0},
      {"KP8", "8", 11},
      {"Up", std::string("\0H", 2), 0},
      {"Ctrl+C", "\x03", 0},
      {"Alt+X", std::string("\0-", 2), 0},
      {"Ctrl+Left", std::string("\0s", 2), 0},
      {"Ctrl+End", std::string("\0u", 2), 0},
      {"Shift+a", "A", 0},
      {"Shift+1", "!", 0},
      {"Space", " ", 0},
      {"Del", std::string("\0S", 2), 0},
      {"a", "a", 0},
  };
  for (const auto& c : cases) {
    const KeyPress press = PressForKeyName(c.name);
    EXPECT_EQ(press.text, c.text) << c.name;
    EXPECT_EQ(press.eventKey, c.eventKey) << c.name;
  }
  EXPECT_EQ(PressForKeyName("Ctrl+Break").kind, KeyKind::Break);
  EXPECT_EQ(PressForKeyName("Pause").kind, KeyKind::Pause);
  EXPECT_THROW(PressForKeyName("Hyper+Q"), ScriptParseError);
}

TEST(Script, TypeTakesEverythingAfterTheVerbLiterallyAndWaitsAddUp) {
  const auto lines = ParseScript("type  a,\"é\nwait 1.5\nkey F2 F3\nwait 0.25\nscreen x.png\n");
  ASSERT_EQ(lines.size(), 3u);
  const auto& typed = std::get<ScriptLine::Keys>(lines[0].action).presses;
  // One space ends the verb; the second is typed, then a, comma, quote and é.
  ASSERT_EQ(typed.size(), 5u);
  EXPECT_EQ(typed[0].text, " ");
  EXPECT_EQ(typed[4].text, "\x82");  // é in the PC character set
  // Waits make no entry of their own but move later ones: 1.5 s is 72000 samples, 1.75 s is 84000.
  EXPECT_EQ(lines[1].moment, 72000);
  EXPECT_EQ(lines[2].moment, 84000);
}

}  // namespace
}  // namespace cantoplex
