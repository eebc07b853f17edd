#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/Keyboard.h"
#include "program/RunProgram.h"
#include "support/ConsoleRig.h"

namespace cantoplex {
namespace {

// Passes everything to a script host and, at every step boundary, notes
// what row 6 shows, whether its second cell is drawn in green, and whether
// F1 is switched on yet.
class WatchingHost final : public Host {
 public:
  explicit WatchingHost(std::string_view script) : inner_(ParseScript(script), {}) {}

  void Attach(const Screen& screen, Keyboard& keyboard) override {
    screen_ = &screen;
    keyboard_ = &keyboard;
    inner_.Attach(screen, keyboard);
  }
  SampleTime Now() override { return inner_.Now(); }
  WaitResult Pump() override {
    Note();
    return inner_.Pump();
  }
  WaitResult Wait(WaitReason reason, SampleTime deadline) override { return inner_.Wait(reason, deadline); }
  void Tell(std::string_view line) override { inner_.Tell(line); }
  void ToneQueued(const ToneSpan& tone) override { inner_.ToneQueued(tone); }
  void SoundStopped(SampleTime at) override { inner_.SoundStopped(at); }
  void ProgramEnding() override { inner_.ProgramEnding(); }

  // One entry per change of what is noted.
  std::vector<std::string> seen;

 private:
  void Note() {
    std::string row;
    for (int column = 2; column <= 16; ++column) row += static_cast<char>(screen_->CharacterAt(6, column));
    bool green = false;
    for (int y = 70; y < 84; ++y) {
      for (int x = 8; x < 16; ++x) green = green || screen_->Attribute(x, y) == 2;
    }
    const std::string entry = row + (green ? " green" : "") + (keyboard_->IsTrapping(1) ? " keys" : "");
    if (seen.empty() || seen.back() != entry) seen.push_back(entry);
  }

  ScriptHost inner_;
  const Screen* screen_ = nullptr;
  Keyboard* keyboard_ = nullptr;
};

// "Initializing..." stands on row 6 in green while the note table is built,
// before the function keys are bound; the menu then takes its place.
TEST(StartUp, ShowsInitializingBeforeTheKeysAndThenTheMenu) {
  WatchingHost host("wait 1\n");
  Console console(host);
  EXPECT_EQ(RunProgram(console), 0);
  const std::vector<std::string>& seen = host.seen;
  const auto initializing = std::find(seen.begin(), seen.end(), "Initializing... green");
  const auto menu = std::find(seen.begin(), seen.end(), "1) Create File  keys");
  ASSERT_NE(initializing, seen.end());
  ASSERT_NE(menu, seen.end());
  EXPECT_LT(initializing, menu);
  EXPECT_EQ(seen.back(), "1) Create File  keys");
}

}  // namespace
}  // namespace cantoplex
