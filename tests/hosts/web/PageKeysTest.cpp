#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/EventKeys.h"
#include "console/Keyboard.h"
#include "hosts/web/PageKeys.h"

namespace cantoplex {
namespace {

std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// The page's key descriptions read as the PC's presses: what ReadKey would
// give, and the event key the press is.
TEST(PageKeys, DescriptionsBecomeThePcsPresses) {
  const struct {
    const char* description;
    std::optional<std::string> text;  // none: no key of the PC
    int eventKey;
  } cases[] = {
      {"K F5", Extended(63), 5},
      {"K F10", Extended(68), event_key::F10},
      {"Ks F1", Extended(84), event_key::F1},  // Shift+F1 is still F1's event
      {"K Enter", "\r", 0},
      {"K Up", Extended(72), 0},
      {"Kn KP8", "8", event_key::KeypadUp},  // NumLock on: the digit
      {"K KP8", Extended(72), event_key::KeypadUp},
      {"C q", "q", 0},
      {"Cs Q", "Q", 0},  // the page has applied Shift already
      {"Cc c", "\x03", 0},
      {"Ca x", Extended(45), 0},
      {"C \xc3\xa9", "\x82", 0},            // é, as code page 437 has it
      {"C \xe2\x98\x83", std::nullopt, 0},  // a snowman: no PC character
      {"C ab", std::nullopt, 0},
      {"K Nope", std::nullopt, 0},
      {"X q", std::nullopt, 0},
      {"K", std::nullopt, 0},
      {"", std::nullopt, 0},
  };
  const Keyboard keyboard;
  for (const auto& c : cases) {
    PageKeyReader reader;
    const std::optional<KeyPress> press = reader.Read(c.description, keyboard);
    ASSERT_EQ(press.has_value(), c.text.has_value()) << c.description;
    if (!press) continue;
    EXPECT_EQ(press->text, *c.text) << c.description;
    EXPECT_EQ(press->eventKey, c.eventKey) << c.description;
  }
}

// While the keypad's cursor keys are taken (the Editor), an arrow is the
// keypad key in its place, until a real keypad key shows there is a keypad.
TEST(PageKeys, ArrowsStandInForTheKeypadUntilOneOfItsKeysIsPressed) {
  Keyboard keyboard;
  PageKeyReader reader;
  EXPECT_EQ(reader.Read("K Up", keyboard)->eventKey, 0);
  keyboard.Bind(event_key::KeypadUp, [] {});
  keyboard.Enable(event_key::KeypadUp);
  EXPECT_EQ(reader.Read("K Up", keyboard)->eventKey, event_key::KeypadUp);
  EXPECT_EQ(reader.Read("Kn Up", keyboard)->text, Extended(72));  // the cursor code even with NumLock on
  EXPECT_EQ(reader.Read("K Down", keyboard)->eventKey, 0);        // its key is not taken
  EXPECT_EQ(reader.Read("K KP8", keyboard)->eventKey, event_key::KeypadUp);
  EXPECT_EQ(reader.Read("K Up", keyboard)->eventKey, 0);
}

}  // namespace
}  // namespace cantoplex
