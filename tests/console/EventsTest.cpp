/*
 * Checks when the handlers bound to function and cursor keys run. A press of a key that is bound
 * and switched on is remembered and served later, when the program polls or reads a key. Presses
 * come from the rig's timed script or straight from the test, and the handlers write to a log
 * whose order is compared. Several programs loop without end and rely on the end of the script to
 * stop them.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/PcKeys.h"
#include "support/ConsoleRig.h"

namespace cantoplex {
namespace {

using testing::ConsoleRig;

KeyPress Key(PcKey key) { return PressForKey(key, {}); }

// Binds F1 and F2 to handlers that note their runs in a log.
struct EventRig : ConsoleRig {
  explicit EventRig(std::string_view script) : ConsoleRig(script) {}
  void BindLogging(int key, std::function<void()> extra = {}) {
    // The extra action is copied, because the handler runs long after this call has returned. The
    // poll between the two marks makes nesting visible: an event served inside the handler gives
    // "<1<2>>", one served after it "<1><2>".
    console.BindFunctionKey(key, [this, key, extra] {
      log += "<" + std::to_string(key);
      if (extra) extra();
      console.PollEvents();
      log += ">";
    });
    console.EnableFunctionKey(key);
  }
  std::string log;
};

TEST(Events, KeyPressedDuringLineInputRunsAfterTheLine) {
  EventRig rig("key F1\ntype 7\nkey Enter");
  std::string answer;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    rig.BindLogging(1);
    answer = console.PromptInput("Choice");
    // The bar marks the return from the prompt. F1 came before the first typed character, yet its
    // handler runs only at the poll below.
    rig.log += "|";
    console.PollEvents();
  });
  EXPECT_EQ(answer, "7");
  EXPECT_EQ(rig.log, "|<1>");
}

TEST(Events, TrappedKeysNeverReachReadKeyAndOthersCarryScanCodes) {
  EventRig rig("key F1 F5 Up KP8 8\nwait 1");
  std::vector<std::string> keys;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    rig.BindLogging(1);
    // Number 11 stands for the keypad's cursor up only; the separate cursor key still arrives
    // through ReadKey.
    console.BindFunctionKey(11, [&] { rig.log += "up"; });
    console.EnableFunctionKey(11);
    while (keys.size() < 3) {
      if (std::string key = console.ReadKey(); !key.empty()) keys.push_back(key);
    }
  });
  ASSERT_EQ(keys.size(), 3u);
  // The length is given because the string starts with a zero byte, which would otherwise end it
  // at once.
  EXPECT_EQ(keys[0], std::string("\0\x3F", 2));  // F5: 0 and 63
  EXPECT_EQ(keys[1], std::string("\0H", 2));     // the separate cursor up
  EXPECT_EQ(keys[2], "8");                       // the main keyboard's digit
  EXPECT_EQ(rig.log, "<1up>");                   // the keypad's event ran inside F1's handler, at its poll
}

TEST(Events, KeypadKeyIsADigitUntilItsEventIsSwitchedOn) {
  EventRig rig("key KP8\nwait 1\nkey KP8\nwait 1");
  std::vector<std::string> keys;
  int events = 0;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    // Binding alone traps nothing: the first KP8 is still read as "8", and only the one after
    // EnableFunctionKey counts as an event.
    console.BindFunctionKey(11, [&] { ++events; });
    while (keys.empty()) keys.push_back(console.ReadKey()), keys.back().empty() ? keys.pop_back() : void();
    console.EnableFunctionKey(11);
    for (;;) console.ReadKey();
  });
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], "8");
  EXPECT_EQ(events, 1);
}

TEST(Events, PressesWhileHeldYieldOneMoreRun) {
  EventRig rig("wait 1");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    int runs = 0;
    rig.BindLogging(1, [&] {
      // Only the first run presses F1 again, or the handler would keep itself going. Its three
      // presses merge into one further run, which waits for the handler to end, and the spare
      // polls show that no third follows.
      if (++runs == 1) {
        for (int i = 0; i < 3; ++i) console.GetKeyboard().Press(Key(PcKey::F1));
      }
    });
    console.GetKeyboard().Press(Key(PcKey::F1));
    for (int i = 0; i < 4; ++i) console.PollEvents();
  });
  EXPECT_EQ(rig.log, "<1><1>");
}

TEST(Events, AnotherKeyRunsNestedAtTheHandlersNextStep) {
  EventRig rig("wait 1");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    rig.BindLogging(2);
    rig.BindLogging(1, [&] { console.GetKeyboard().Press(Key(PcKey::F2)); });
    console.GetKeyboard().Press(Key(PcKey::F1));
    console.PollEvents();
  });
  EXPECT_EQ(rig.log, "<1<2>>");
}

TEST(Events, OneEventPerPollInKeyNumberOrder) {
  EventRig rig("wait 1");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    for (int key : {1, 2}) {
      // These handlers don't poll, unlike those of BindLogging, whose inner poll would serve F2
      // within F1's run and hide the one event per poll.
      console.BindFunctionKey(key, [&rig, key] { rig.log += "<" + std::to_string(key) + ">"; });
      console.EnableFunctionKey(key);
    }
    // F2 is pressed first, yet key 1 is served first. The third poll finds nothing left.
    console.GetKeyboard().Press(Key(PcKey::F2));
    console.GetKeyboard().Press(Key(PcKey::F1));
    console.GetKeyboard().Press(Key(PcKey::F1));  // pressed twice before a poll: once
    console.PollEvents();
    rig.log += "|";
    console.PollEvents();
    rig.log += "|";
    console.PollEvents();
  });
  EXPECT_EQ(rig.log, "<1>|<2>|");
}

TEST(Events, ShiftedFunctionKeyCountsAsTheKey) {
  EventRig rig("key Shift+F1\nwait 1");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    rig.BindLogging(1);
    for (;;) console.ReadKey();
  });
  EXPECT_EQ(rig.log, "<1>");
}

TEST(Events, PauseHaltsUntilTheNextKeyWhichIsSwallowed) {
  EventRig rig("wait 1\nkey Pause\nwait 5\nkey x\nwait 1\nkey y");
  std::string key;
  double resumedAt = 0;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    while (console.ReadKey().empty() && rig.Seconds() < 1) {
    }
    console.PollEvents();  // halts here until x
    resumedAt = rig.Seconds();
    while ((key = console.ReadKey()).empty()) {
    }
  });
  // One second before Pause and five until x make 6. The x only ends the halt, so the next key
  // read is y.
  EXPECT_DOUBLE_EQ(resumedAt, 6.0);
  EXPECT_EQ(key, "y");
}

}  // namespace
}  // namespace cantoplex
