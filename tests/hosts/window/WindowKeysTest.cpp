/*
 * Feeds hand-built SDL key-down and text events to a WindowKeys translator and checks the key
 * presses its callback delivers. A press may be settled by the key-down alone or by the text event
 * after it, so the tests that send text keep that order and call Flush before they look at the
 * result. Three parameterised suites cover single keys, typed text and reading by US places. The
 * plain tests cover what depends on earlier events or on the event keys a Keyboard has enabled.
 */
#include "hosts/window/WindowKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/Keyboard.h"

namespace cantoplex {
namespace {

// The scancode is the key's place and sym is what the layout has there. They are given apart so
// that a case can let them differ, as SDL_SCANCODE_Y with SDLK_z does for a German keyboard. The
// braces zero the remaining fields.
SDL_Keysym Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = mod;
  return key;
}

// A key without a character reads as a zero followed by its scan code, so Extended(72) is a zero
// and "H". The list form keeps the zero in the string, where a C string would end at it.
std::string Extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// Collects what the translator delivers.
struct Presses {
  explicit Presses(KeyReading reading = KeyReading::LayoutCharacters) : reading(reading) {}
  KeyReading reading;
  std::vector<KeyPress> delivered;
  // Members are initialised in the order declared, so reading and delivered are ready before the
  // translator is built. The callback holds this object's address, so a Presses must stay where it
  // was made.
  WindowKeys translator{[this](const KeyPress& press) { delivered.push_back(press); }, reading};

  // What ReadKey would give for the presses, one after the other.
  std::string Texts() const {
    // The joined text hides the borders between presses, and a press with empty text adds nothing
    // to it. Tests that care about the number of presses look at delivered instead.
    std::string texts;
    for (const KeyPress& press : delivered) texts += press.text;
    return texts;
  }
};

// Text, event key and kind are separate results of one press: Shift+F1 has the text Extended(84)
// and still event key 1. An event key of 0 means the press is none.
struct KeyDownCase {
  const char* name;
  SDL_Keysym key;
  std::string text;  // what ReadKey gives
  int eventKey;
  KeyKind kind;
};

class KeyDownTest : public ::testing::TestWithParam<KeyDownCase> {};

// No text event is sent here, so each case must be complete from its key-down alone. The Flush
// comes before the count so that a press still held back would be counted too.
TEST_P(KeyDownTest, TakesThePcCodeFromTheKey) {
  const KeyDownCase& c = GetParam();
  Presses presses;
  presses.translator.KeyDown(c.key);
  presses.translator.Flush();
  ASSERT_EQ(presses.delivered.size(), 1u);
  EXPECT_EQ(presses.delivered[0].text, c.text);
  EXPECT_EQ(presses.delivered[0].eventKey, c.eventKey);
  EXPECT_EQ(presses.delivered[0].kind, c.kind);
}

constexpr Uint16 NumLock = KMOD_NUM;

// A modifier can change the code and leave the event key alone: F1 gives 59 and Shift+F1 gives 84,
// both with event key 1. F12 has a code, 134, but no event key. Ctrl turns Pause into Break and
// NumLock into Pause; these presses carry no text, so only their kind tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(
        KeyDownCase{"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r", 0, KeyKind::Ordinary},
        KeyDownCase{"KeypadEnter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), "\r", 0, KeyKind::Ordinary},
        KeyDownCase{"Esc", Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), "\x1b", 0, KeyKind::Ordinary},
        KeyDownCase{"Backspace", Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), "\b", 0, KeyKind::Ordinary},
        KeyDownCase{"Tab", Key(SDL_SCANCODE_TAB, SDLK_TAB), "\t", 0, KeyKind::Ordinary},
        KeyDownCase{"F1", Key(SDL_SCANCODE_F1, SDLK_F1), Extended(59), 1, KeyKind::Ordinary},
        KeyDownCase{"ShiftF1", Key(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT), Extended(84), 1, KeyKind::Ordinary},
        KeyDownCase{"F5", Key(SDL_SCANCODE_F5, SDLK_F5), Extended(63), 5, KeyKind::Ordinary},
        KeyDownCase{"F10", Key(SDL_SCANCODE_F10, SDLK_F10), Extended(68), 10, KeyKind::Ordinary},
        KeyDownCase{"F12", Key(SDL_SCANCODE_F12, SDLK_F12), Extended(134), 0, KeyKind::Ordinary},
        KeyDownCase{"Up", Key(SDL_SCANCODE_UP, SDLK_UP), Extended(72), 0, KeyKind::Ordinary},
        KeyDownCase{"CtrlLeft", Key(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL), Extended(115), 0, KeyKind::Ordinary},
        KeyDownCase{"CtrlEnd", Key(SDL_SCANCODE_END, SDLK_END, KMOD_RCTRL), Extended(117), 0, KeyKind::Ordinary},
        KeyDownCase{"PgDn", Key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), Extended(81), 0, KeyKind::Ordinary},
        KeyDownCase{"Ins", Key(SDL_SCANCODE_INSERT, SDLK_INSERT), Extended(82), 0, KeyKind::Ordinary},
        KeyDownCase{"Del", Key(SDL_SCANCODE_DELETE, SDLK_DELETE), Extended(83), 0, KeyKind::Ordinary},
        // The keypad's cursor keys are event keys 11 to 14 either way; as
        // keys they are digits with NumLock on and cursor codes with it off.
        KeyDownCase{"Keypad8NumLock", Key(SDL_SCANCODE_KP_8, SDLK_KP_8, NumLock), "8", 11, KeyKind::Ordinary},
        KeyDownCase{"Keypad8", Key(SDL_SCANCODE_KP_8, SDLK_KP_8), Extended(72), 11, KeyKind::Ordinary},
        KeyDownCase{"Keypad4", Key(SDL_SCANCODE_KP_4, SDLK_KP_4), Extended(75), 12, KeyKind::Ordinary},
        KeyDownCase{"Keypad6NumLock", Key(SDL_SCANCODE_KP_6, SDLK_KP_6, NumLock), "6", 13, KeyKind::Ordinary},
        KeyDownCase{"Keypad2", Key(SDL_SCANCODE_KP_2, SDLK_KP_2), Extended(80), 14, KeyKind::Ordinary},
        KeyDownCase{"Keypad7", Key(SDL_SCANCODE_KP_7, SDLK_KP_7), Extended(71), 0, KeyKind::Ordinary},
        KeyDownCase{"KeypadPeriod", Key(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), Extended(83), 0, KeyKind::Ordinary},
        KeyDownCase{"CtrlA", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), "\x01", 0, KeyKind::Ordinary},
        KeyDownCase{"CtrlShiftC", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), "\x03", 0, KeyKind::Ordinary},
        KeyDownCase{"AltX", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), Extended(45), 0, KeyKind::Ordinary},
        KeyDownCase{"Alt1", Key(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), Extended(120), 0, KeyKind::Ordinary},
        KeyDownCase{"AltF4", Key(SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), Extended(107), 4, KeyKind::Ordinary},
        KeyDownCase{"CtrlPause", Key(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), "", 0, KeyKind::Break},
        KeyDownCase{"CtrlScrollLock", Key(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL), "", 0, KeyKind::Break},
        KeyDownCase{"Pause", Key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), "", 0, KeyKind::Pause},
        KeyDownCase{"CtrlNumLock", Key(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_LCTRL), "", 0,
                    KeyKind::Pause}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
  const char* name;
  SDL_Keysym key;
  const char* typed;  // the text event that follows the key
  // The typed text is UTF-8, while the expected text is in code page 437: the two bytes c3 a9 of é
  // become the single byte 82. It is empty where the character has no place in that set.
  std::string expected;
};

class TypedTextTest : public ::testing::TestWithParam<TextCase> {};

// Characters come from the text input in the PC character set; the digits
// of the main keyboard and the keypad's other keys with NumLock on are text.
TEST_P(TypedTextTest, DeliversThePcCharactersTyped) {
  const TextCase& c = GetParam();
  Presses presses;
  presses.translator.KeyDown(c.key);
  presses.translator.Text(c.typed);
  presses.translator.Flush();
  std::string keys;
  for (const KeyPress& press : presses.delivered) {
    // The main keyboard's 8 types the same text as the keypad's but must not pass for it, whose
    // event key is 11. The loop also allows for no press at all, as with the euro sign.
    EXPECT_EQ(press.eventKey, 0);
    keys += press.text;
  }
  EXPECT_EQ(keys, c.expected);
}

// What decides between Alt and AltGr is whether the text differs from the key's own letter. Right
// Alt on Q with the text "@" gives "@", while left Alt on A with the text "a" gives Extended(30).
// Ctrl and right Alt on E type a euro sign, which gives nothing; the press does not fall back to a
// Ctrl or Alt code.
INSTANTIATE_TEST_SUITE_P(
    Text, TypedTextTest,
    ::testing::Values(TextCase{"Letter", Key(SDL_SCANCODE_Q, SDLK_q), "q", "q"},
                      TextCase{"ShiftedLetter", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_LSHIFT), "Q", "Q"},
                      TextCase{"Digit8", Key(SDL_SCANCODE_8, SDLK_8), "8", "8"},
                      TextCase{"Space", Key(SDL_SCANCODE_SPACE, SDLK_SPACE), " ", " "},
                      TextCase{"EAcute", Key(SDL_SCANCODE_2, SDLK_2), "\xc3\xa9", "\x82"},
                      TextCase{"Pound", Key(SDL_SCANCODE_3, SDLK_3, KMOD_LSHIFT), "\xc2\xa3", "\x9c"},
                      TextCase{"NotInTheSet", Key(SDL_SCANCODE_E, SDLK_e), "\xe2\x82\xac", ""},  // the euro sign
                      TextCase{"Keypad5NumLock", Key(SDL_SCANCODE_KP_5, SDLK_KP_5, NumLock), "5", "5"},
                      // AltGr reported as right Alt (or as Ctrl+Alt): the key's
                      // text is another character, and that is what counts.
                      TextCase{"AltGrAsRightAlt", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT), "@", "@"},
                      TextCase{"AltGrAsCtrlAlt", Key(SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL | KMOD_RALT), "\xe2\x82\xac",
                               ""},
                      TextCase{"AltGrAsMode", Key(SDL_SCANCODE_7, SDLK_7, KMOD_MODE), "{", "{"},
                      // Alt with a letter types the letter as text on X11; the
                      // combination wins.
                      TextCase{"AltLetterWithItsText", Key(SDL_SCANCODE_A, SDLK_a, KMOD_LALT), "a", Extended(30)}),
    [](const auto& info) { return std::string(info.param.name); });

// Keypad 8 with NumLock is settled at its key-down, so the "8" that follows must be dropped. The
// space after it shows that only this one text is dropped: three presses would mean the "8"
// counted twice, one that the space was lost.
TEST(WindowKeysTest, TheTextOfAKeyTakenFromItsKeyDownIsNoSecondPress) {
  Presses presses;
  presses.translator.KeyDown(Key(SDL_SCANCODE_KP_8, SDLK_KP_8, NumLock));
  presses.translator.Text("8");
  presses.translator.KeyDown(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
  presses.translator.Text(" ");
  presses.translator.Flush();
  ASSERT_EQ(presses.delivered.size(), 2u);
  EXPECT_EQ(presses.delivered[0].eventKey, 11);
  EXPECT_EQ(presses.delivered[1].text, " ");
}

// NumLock alone types nothing, though with Ctrl it is a Pause. The Flush matters here, because
// without it a press still held back would go unseen and the list would be empty all the same.
TEST(WindowKeysTest, ShiftKeysAloneAndUnknownCombinationsTypeNothing) {
  Presses presses;
  presses.translator.KeyDown(Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT));
  presses.translator.KeyDown(Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL));
  presses.translator.KeyDown(Key(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR));
  presses.translator.KeyDown(Key(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL));
  presses.translator.Flush();
  EXPECT_TRUE(presses.delivered.empty());
}

// Three key-downs of Q, each with its text, must give three presses and not be merged into one.
// Ctrl+C and F2 have no text event and stand between keys that do, so a press that waits for its
// text must not be overtaken or take the text of another.
TEST(WindowKeysTest, AutoRepeatAndFastTypingKeepEveryPressInOrder) {
  Presses presses;
  for (int i = 0; i < 3; ++i) {
    presses.translator.KeyDown(Key(SDL_SCANCODE_Q, SDLK_q));
    presses.translator.Text("q");
  }
  presses.translator.KeyDown(Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL));
  presses.translator.KeyDown(Key(SDL_SCANCODE_F2, SDLK_F2));
  presses.translator.KeyDown(Key(SDL_SCANCODE_W, SDLK_w));
  presses.translator.Text("w");
  presses.translator.Flush();
  // The texts are kept apart, not joined, so that the number of presses and the borders between
  // them are compared as well.
  std::vector<std::string> texts;
  for (const KeyPress& press : presses.delivered) texts.push_back(press.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"q", "q", "q", "\x03", Extended(60), "w"}));
}

// Laptops have no keypad: while the Editor takes the keypad's cursor keys,
// the arrows are those keys, until a real keypad key shows there is one.
TEST(WindowKeysTest, ArrowsStandInForTheKeypadUntilOneOfItsKeysIsSeen) {
  Keyboard keyboard;
  // Enabling is enough for a key to count as taken; no handler is bound to any of the four.
  for (int eventKey = 11; eventKey <= 14; ++eventKey) keyboard.Enable(eventKey);
  struct Arrow {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int eventKey;
  };
  // The order matters: the checks below pair each entry with the press delivered at the same
  // index.
  constexpr Arrow Arrows[] = {{SDL_SCANCODE_UP, SDLK_UP, 11},
                              {SDL_SCANCODE_LEFT, SDLK_LEFT, 12},
                              {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 13},
                              {SDL_SCANCODE_DOWN, SDLK_DOWN, 14}};
  Presses presses;
  for (const Arrow& arrow : Arrows) presses.translator.KeyDown(Key(arrow.scancode, arrow.sym), &keyboard);
  // The separate keys that have no keypad twin stay what they are.
  presses.translator.KeyDown(Key(SDL_SCANCODE_HOME, SDLK_HOME), &keyboard);
  // There is no Flush before this, so arrows and Home must be delivered at their key-downs. The
  // five presses are the four arrows and then Home at index 4.
  ASSERT_EQ(presses.delivered.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(presses.delivered[i].eventKey, Arrows[i].eventKey) << i;
    // Not taken, the stand-in types what the arrow types.
    EXPECT_EQ(presses.delivered[i].text.substr(0, 1), std::string(1, '\0')) << i;
  }
  EXPECT_EQ(presses.delivered[4].eventKey, 0);

  // Only the collected presses are cleared. The translator stays the same one, since the arrows'
  // change of meaning depends on the keypad key it sees next.
  presses.delivered.clear();
  presses.translator.KeyDown(Key(SDL_SCANCODE_KP_2, SDLK_KP_2), &keyboard);
  for (const Arrow& arrow : Arrows) presses.translator.KeyDown(Key(arrow.scancode, arrow.sym), &keyboard);
  ASSERT_EQ(presses.delivered.size(), 5u);
  EXPECT_EQ(presses.delivered[0].eventKey, 14);
  // The first press was the keypad's own 2, with event key 14. The four arrows after it have none,
  // although the keyboard still has 11 to 14 enabled.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(presses.delivered[i].eventKey, 0) << i;
}

// Each arrow depends on its own keypad key. Up stays 0 with nothing enabled and also with only 14
// enabled, as its own is 11, while Down becomes 14. The last Down comes without a keyboard and is
// 0 again, although 14 is still enabled and no keypad key has been seen.
TEST(WindowKeysTest, ArrowsStandInOnlyForTheKeypadKeysTaken) {
  Keyboard keyboard;
  Presses presses;
  presses.translator.KeyDown(Key(SDL_SCANCODE_UP, SDLK_UP), &keyboard);
  keyboard.Enable(14);
  presses.translator.KeyDown(Key(SDL_SCANCODE_UP, SDLK_UP), &keyboard);
  presses.translator.KeyDown(Key(SDL_SCANCODE_DOWN, SDLK_DOWN), &keyboard);
  // Before the program has a keyboard, nothing is taken.
  presses.translator.KeyDown(Key(SDL_SCANCODE_DOWN, SDLK_DOWN));
  ASSERT_EQ(presses.delivered.size(), 4u);
  EXPECT_EQ(presses.delivered[0].eventKey, 0);
  EXPECT_EQ(presses.delivered[1].eventKey, 0);
  EXPECT_EQ(presses.delivered[2].eventKey, 14);
  EXPECT_EQ(presses.delivered[3].eventKey, 0);
}

struct PositionCase {
  const char* name;
  SDL_Keysym key;
  std::string expected;  // what ReadKey gives
};

class UsPositionTest : public ::testing::TestWithParam<PositionCase> {};

// Read by their places on a US keyboard, the keys type the US characters
// whatever the layout's text says: the key in Y's place on a QWERTZ
// keyboard (whose text is "z") is Y.
TEST_P(UsPositionTest, TypesTheUsCharacterOfThePlace) {
  const PositionCase& c = GetParam();
  Presses presses(KeyReading::UsPositions);
  presses.translator.KeyDown(c.key);
  // Every case gets the same text, which none of them expects, so a case passes only if the text
  // event is ignored. That includes the keys that type nothing.
  presses.translator.Text("z");
  presses.translator.Flush();
  EXPECT_EQ(presses.Texts(), c.expected);
}

// Caps Lock and Shift cancel each other on a letter: Q with Caps Lock is "Q", and with both it is
// "q". NumLock decides for the keypad's 5, which gives nothing without it, but not for the
// keypad's plus sign. The right Alt key works as plain Alt here, so with X it gives Extended(45)
// and no third character.
INSTANTIATE_TEST_SUITE_P(
    Places, UsPositionTest,
    ::testing::Values(PositionCase{"Letter", Key(SDL_SCANCODE_Y, SDLK_z), "y"},
                      PositionCase{"ShiftedLetter", Key(SDL_SCANCODE_Y, SDLK_z, KMOD_LSHIFT), "Y"},
                      PositionCase{"CapsLock", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS), "Q"},
                      PositionCase{"CapsLockAndShift", Key(SDL_SCANCODE_Q, SDLK_q, KMOD_CAPS | KMOD_RSHIFT), "q"},
                      // On AZERTY the digits need Shift; here they do not.
                      PositionCase{"Digit", Key(SDL_SCANCODE_2, SDLK_2), "2"},
                      PositionCase{"ShiftedDigit", Key(SDL_SCANCODE_2, SDLK_2, KMOD_LSHIFT), "@"},
                      PositionCase{"Sign", Key(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON), ";"},
                      PositionCase{"ShiftedSign", Key(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_LSHIFT), "\""},
                      PositionCase{"KeyLeftOfZ", Key(SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS), "\\"},
                      PositionCase{"KeypadDigitWithNumLock", Key(SDL_SCANCODE_KP_5, SDLK_KP_5, NumLock), "5"},
                      PositionCase{"KeypadDigitWithoutNumLock", Key(SDL_SCANCODE_KP_5, SDLK_KP_5), ""},
                      PositionCase{"KeypadSign", Key(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), "+"},
                      PositionCase{"CtrlLetter", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), "\x03"},
                      PositionCase{"CtrlShiftLetter", Key(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), "\x03"},
                      PositionCase{"AltLetter", Key(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), Extended(45)},
                      // AltGr is the right Alt key.
                      PositionCase{"AltGrLetter", Key(SDL_SCANCODE_X, SDLK_x, KMOD_MODE), Extended(45)},
                      PositionCase{"NoCharacter", Key(SDL_SCANCODE_LGUI, SDLK_LGUI), ""},
                      // The keys taken from their key-down event are as in the layout's reading.
                      PositionCase{"Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN), "\r"},
                      PositionCase{"F2", Key(SDL_SCANCODE_F2, SDLK_F2), Extended(60)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cantoplex
