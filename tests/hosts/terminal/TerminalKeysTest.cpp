/*
 * Checks the way from terminal input to PC key presses. CollectKey takes one input item, pulls as
 * many more as belong to the same key and returns a TerminalKey; PressForTerminalKey then turns
 * that into the text, event number and kind the program would see, or into nothing if the PC has
 * no such key. Escape sequences, ncurses key codes and terminfo names all lead to the same
 * TerminalKey, so their tests share the last step. The final test covers arrows that act for the
 * keypad.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "console/Keyboard.h"
#include "hosts/terminal/KeyCollector.h"
#include "hosts/terminal/TerminalKeys.h"

namespace cantoplex {
namespace {

using namespace std::string_literals;
using Kind = TerminalKey::Kind;

// Feeds the characters to the collector as ncurses would hand them over,
// and takes keys until none are left.
std::vector<TerminalKey> Collect(std::u32string input, const KeyCodeTable& codes = {}) {
  std::deque<CursesInput> items;
  // The false marks a plain character; true would mark an ncurses key code.
  for (const char32_t c : input) items.push_back({false, static_cast<int>(c)});
  return [&] {
    std::vector<TerminalKey> keys;
    // An empty result means nothing more is waiting. This is how a lone Esc is told from the start
    // of a sequence.
    const NextInput next = [&]() -> std::optional<CursesInput> {
      if (items.empty()) return std::nullopt;
      const CursesInput item = items.front();
      items.pop_front();
      return item;
    };
    while (const auto first = next()) keys.push_back(CollectKey(*first, next, codes));
    return keys;
  }();
}

// For input that must make up exactly one key. EXPECT_EQ does not stop the test, so an empty
// result gives a default key instead of reading the front of an empty vector.
TerminalKey CollectOne(std::u32string input) {
  const auto keys = Collect(std::move(input));
  EXPECT_EQ(keys.size(), 1u);
  return keys.empty() ? TerminalKey{} : keys.front();
}

// Keys without a character are read as a zero byte and then a scan code: Extended(72), for Up, is
// the bytes 0 and 72. The string is made by length because a literal starting with a zero byte
// would convert to an empty string.
std::string Extended(int scanCode) {
  std::string text(2, '\0');
  text[1] = static_cast<char>(scanCode);
  return text;
}

// The event number stays 0 for keys that have none. In the tables below F1 to F10 carry 1 to 10,
// and keypad up, left, right and down carry 11 to 14.
struct PressCase {
  std::u32string input;
  std::string text;  // what ReadKey would give
  int eventKey = 0;
};

void ExpectPresses(const std::vector<PressCase>& cases) {
  for (const PressCase& c : cases) {
    // Builds a readable name for failure messages, with control characters as numbers: Esc [ A
    // shows as ^27[A.
    std::string shown;
    for (const char32_t ch : c.input) {
      if (ch < 32) shown += '^';
      shown += ch < 32 ? std::to_string(int(ch)) : std::string(1, char(ch));
    }
    SCOPED_TRACE(shown);
    const auto press = PressForTerminalKey(CollectOne(c.input));
    // A failure here leaves this helper only, so the remaining cases of the table are skipped
    // while the calling test goes on.
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->text, c.text);
    EXPECT_EQ(press->eventKey, c.eventKey);
    EXPECT_EQ(press->kind, KeyKind::Ordinary);
  }
}

// The zero character needs the s suffix, as a plain literal would end before it. Both codes that
// terminals send for Backspace, 127 and 8, must give the same text.
TEST(TerminalKeys, CharactersAndControlCodes) {
  ExpectPresses({
      {U"a", "a"},
      {U"Z", "Z"},
      {U"\r", "\r"},
      {U"\n", "\n"},  // Ctrl+Enter
      {U"\t", "\t"},
      {U"\x7f", "\b"},
      {U"\b", "\b"},
      {U"\x03", "\x03"},  // Ctrl-C reaches the program
      {U"\x01", "\x01"},
      {U"\x13", "\x13"},  // Ctrl-S is no flow control
      {U"\0"s, Extended(3)},
      {U"\u00e9", "\x82"},  // é is 130 on the PC
      {U" ", " "},
  });
  EXPECT_FALSE(PressForTerminalKey(CollectOne(U"\u20ac")).has_value());  // the PC has no euro sign
}

// Ctrl+backslash arrives either as character 28 or, in the kitty protocol, as 92;5u. The Pause
// key, 57362, is a Break with Ctrl and a Pause without it.
TEST(TerminalKeys, BreakAndStopKeys) {
  for (const std::u32string input : {U"\x1c", U"\x1b[92;5u", U"\x1b[57362;5u", U"\x1b[57359;5u"}) {
    const auto press = PressForTerminalKey(CollectOne(input));
    ASSERT_TRUE(press.has_value());
    EXPECT_EQ(press->kind, KeyKind::Break);
  }
  EXPECT_EQ(PressForTerminalKey(CollectOne(U"\x1b[57362u"))->kind, KeyKind::Pause);
  EXPECT_EQ(PressForTerminalKey(CollectOne(U"\x1b[57360;5u"))->kind, KeyKind::Pause);  // Ctrl+NumLock
  // Suspend is settled while collecting, so the key's own kind is checked and no press is made
  // from it.
  EXPECT_EQ(CollectOne(U"\x1a").kind, Kind::Suspend);
  EXPECT_EQ(CollectOne(U"\x1b[122;5u").kind, Kind::Suspend);
}

// The modifier parameter is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. In Esc [21;5~ the 21 is
// F10 and the 5 is Ctrl, which gives scan code 103. A modifier changes the scan code but not the
// event number, so Shift+F1 is still event 1.
TEST(TerminalKeys, XtermSequences) {
  ExpectPresses({
      {U"\x1b", "\x1b"},
      {U"\x1b[A", Extended(72)},
      {U"\x1bOA", Extended(72)},
      {U"\x1b[1;5A", Extended(141)},
      {U"\x1b[1;3D", Extended(155)},
      {U"\x1b[1;5C", Extended(116)},
      {U"\x1b[H", Extended(71)},
      {U"\x1b[F", Extended(79)},
      {U"\x1b[1;5F", Extended(117)},
      {U"\x1b[1~", Extended(71)},
      {U"\x1b[4~", Extended(79)},
      {U"\x1b[2~", Extended(82)},
      {U"\x1b[3~", Extended(83)},
      {U"\x1b[5~", Extended(73)},
      {U"\x1b[6~", Extended(81)},
      {U"\x1bOP", Extended(59), 1},
      {U"\x1b[1;2P", Extended(84), 1},
      {U"\x1bOS", Extended(62), 4},
      {U"\x1b[15~", Extended(63), 5},
      {U"\x1b[21;5~", Extended(103), 10},
      {U"\x1b[21;3~", Extended(113), 10},
      {U"\x1b[23~", Extended(133)},
      {U"\x1b[24;2~", Extended(136)},
      {U"\x1b[Z", Extended(15)},
  });
}

// An Esc with another character waiting behind it means Alt. The literals are split after \x1b
// because a following a, A or 1 would be read as a further hex digit.
TEST(TerminalKeys, AltCombinations) {
  ExpectPresses({
      {U"\x1b"
       U"a",
       Extended(30)},
      {U"\x1b"
       U"A",
       Extended(30)},
      {U"\x1b"
       U"1",
       Extended(120)},
      {U"\x1b\r", Extended(28)},
      {U"\x1b\x1b", Extended(1)},
      {U"\x1b\x7f", Extended(14)},
      {U"\x1b\x1b[A", Extended(152)},  // Alt sent as an Esc before the sequence
  });
  EXPECT_FALSE(PressForTerminalKey(CollectOne(U"\x1b[")).has_value());  // Alt+[ types nothing on a PC
}

// The same physical keys send Esc O and a letter of their own in this mode, so keypad 8 (x)
// differs from the Up arrow (A). Keypad 5 has no event number.
TEST(TerminalKeys, ApplicationKeypadIsToldApart) {
  ExpectPresses({
      {U"\x1bOx", "8", 11},
      {U"\x1bOt", "4", 12},
      {U"\x1bOv", "6", 13},
      {U"\x1bOr", "2", 14},
      {U"\x1bOu", "5"},
      {U"\x1bOM", "\r"},
      {U"\x1bOk", "+"},
  });
  EXPECT_TRUE(CollectOne(U"\x1bOx").fromKeypad);
  EXPECT_FALSE(CollectOne(U"\x1bOA").fromKeypad);
}

// NumLock changes the text of a keypad key but not its event number: keypad 8 is event 11 both as
// a digit and as Up.
TEST(TerminalKeys, KittyProtocol) {
  ExpectPresses({
      {U"\x1b[27u", "\x1b"},
      {U"\x1b[99;5u", "\x03"},
      {U"\x1b[97;3u", Extended(30)},
      {U"\x1b[57407u", "8", 11},           // keypad 8 with NumLock on
      {U"\x1b[57419u", Extended(72), 11},  // and with NumLock off
      {U"\x1b[57417;5u", Extended(115), 12},
      {U"\x1b[57405u", "6", 13},
      {U"\x1b[57420u", Extended(80), 14},
      {U"\x1b[57400u", "1"},
      {U"\x1b[57414u", "\r"},
      {U"\x1b[57426u", Extended(83)},
  });
  // In 99;5:3u the 3 after the colon reports a key release; taking it as a press would type the
  // key twice. A modifier pressed alone, such as 57441, also types nothing.
  for (const std::u32string ignored : {U"\x1b[57441u", U"\x1b[99;5:3u", U"\x1b[57376u", U"\x1b[I", U"\x1b[57427u"}) {
    EXPECT_EQ(CollectOne(ignored).kind, Kind::None);
  }
}

TEST(TerminalKeys, TerminalAnswersAreNotTyped) {
  // The answers to the protocol query come as input: neither may reach the
  // program as keys, and what was typed after them still does.
  const auto keys = Collect(U"\x1b[?1u\x1b[?62;22cx");
  // The first answer, ending in u, has a kind of its own because it shows that the terminal speaks
  // the protocol. The second, ending in c, is merely swallowed.
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].kind, Kind::KittyAnswer);
  EXPECT_EQ(keys[1].kind, Kind::None);
  EXPECT_EQ(PressForTerminalKey(keys[2])->text, "x");
  // A sequence cut off before its end is dropped, not typed.
  EXPECT_EQ(CollectOne(U"\x1b[1;5").kind, Kind::None);
}

TEST(TerminalKeys, KeyCodesFromNcurses) {
  // The codes 300 and 301 mean something only through this table, so 999, which is not in it,
  // gives no press.
  const KeyCodeTable codes{{300, TerminalKey::Named(PcKey::F2)}, {301, TerminalKey::Named(PcKey::Up)}};
  const auto pressOf = [&](std::vector<CursesInput> items) {
    std::deque<CursesInput> queue(items.begin(), items.end());
    const NextInput next = [&]() -> std::optional<CursesInput> {
      if (queue.empty()) return std::nullopt;
      const CursesInput item = queue.front();
      queue.pop_front();
      return item;
    };
    // The first item is taken without a check, so the list given to pressOf must not be empty.
    return PressForTerminalKey(CollectKey(*next(), next, codes));
  };
  EXPECT_EQ(pressOf({{true, 300}})->text, Extended(60));
  EXPECT_EQ(pressOf({{false, 27}, {true, 301}})->text, Extended(152));  // Esc then a key: Alt
  EXPECT_FALSE(pressOf({{true, 999}}).has_value());
}

// Function key names run in blocks of twelve: kf1 is plain F1, kf13 adds Shift, kf25 Ctrl and kf49
// Alt. In names such as kRIT5 the digit is the xterm modifier number, here Ctrl, and kLFT without
// a digit is Shift+Left.
TEST(TerminalKeys, TerminfoCapabilityNames) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"kcuu1", Extended(72)},
      {"kf1", Extended(59)},
      {"kf12", Extended(134)},
      {"kf13", Extended(84)},
      {"kf24", Extended(136)},
      {"kf25", Extended(94)},
      {"kf49", Extended(104)},
      {"kf61", Extended(104)},
      {"kRIT5", Extended(116)},
      {"kLFT", Extended(75)},
      {"kDC3", Extended(163)},
      {"kcbt", Extended(15)},
      {"ka1", "7"},
      {"kent", "\r"},
      {"kbs", "\b"},
  };
  for (const auto& c : cases) {
    const auto key = KeyForCapability(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(PressForTerminalKey(*key)->text, c.text) << c.name;
  }
  // kf0 and kf64 lie just outside the accepted range, as 1 and 9 do for the modifier digit.
  for (const char* unknown : {"kf0", "kf64", "kUP9", "kUP1", "kfoo", "cup"}) {
    EXPECT_FALSE(KeyForCapability(unknown).has_value()) << unknown;
  }
  // Every name offered for lookup must also be understood, or a key the terminal describes would
  // be lost.
  for (const std::string& name : KeyCapabilityNames()) EXPECT_TRUE(KeyForCapability(name).has_value()) << name;
}

// An arrow takes the keypad key's event number only if that number is enabled and no keypad code
// has been seen. With 11 alone enabled, Up becomes event 11 while Down stays at 0.
TEST(TerminalKeys, ArrowsStandInForTheKeypadWhileItIsTaken) {
  Keyboard keyboard;
  const TerminalKey up = TerminalKey::Named(PcKey::Up);
  const TerminalKey down = TerminalKey::Named(PcKey::Down);
  const KeypadStandIn unseen;
  KeypadStandIn seen;
  seen.KeypadSeen();
  EXPECT_EQ(PressForTerminalKey(ArrowForKeypad(up, unseen, keyboard))->eventKey, 0);

  keyboard.Enable(11);
  EXPECT_EQ(PressForTerminalKey(ArrowForKeypad(up, unseen, keyboard))->eventKey, 11);
  EXPECT_EQ(PressForTerminalKey(ArrowForKeypad(down, unseen, keyboard))->eventKey, 0);  // 14 is not taken
  // A terminal that reports the keypad apart keeps the arrows as arrows.
  EXPECT_EQ(PressForTerminalKey(ArrowForKeypad(up, seen, keyboard))->eventKey, 0);
  // A real keypad key passes through with its digit, even before the terminal is known to report
  // the keypad apart.
  const TerminalKey keypad8 = TerminalKey::Keypad(PcKey::Keypad8, true);
  EXPECT_EQ(PressForTerminalKey(ArrowForKeypad(keypad8, unseen, keyboard))->text, "8");
}

}  // namespace
}  // namespace cantoplex
