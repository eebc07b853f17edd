/*
 * Translates keys, characters and modifiers into the presses a PC reports, from fixed scan code
 * tables. PressForKey serves the named keys: it picks a code by modifier from FunctionKeyCodes or
 * CursorBlockCodes and leaves the keypad to KeypadKey. PressForCharacter serves the keys that type
 * a character. Where modifiers compete, Alt wins over Ctrl and Ctrl over Shift. Nothing is
 * remembered between calls, so the caller passes the modifiers, and NumLock where it matters, each
 * time.
 */
#include "console/PcKeys.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "console/EventKeys.h"

namespace cantoplex {
namespace {

KeyPress Extended(int scanCode, int eventKey = 0) {
  // The braces build a two-character string; a C string would end at the leading 0. Codes above
  // 127, such as 151 for Alt+Home, must be read back as unsigned.
  return {std::string{'\0', static_cast<char>(scanCode)}, eventKey, KeyKind::Ordinary};
}

KeyPress Character(int code) { return {std::string(1, static_cast<char>(code)), 0, KeyKind::Ordinary}; }

// Scan codes of a key alone, with Shift, with Ctrl and with Alt.
struct ScanCodes {
  int plain, shift, ctrl, alt;
};

int Pick(const ScanCodes& codes, Modifiers m) {
  if (m.alt) return codes.alt;
  if (m.ctrl) return codes.ctrl;
  if (m.shift) return codes.shift;
  return codes.plain;
}

ScanCodes FunctionKeyCodes(int number) {
  // F5 gives 63, 88, 98 and 108. F11 and F12 lie apart and share pairs of neighbouring codes: F11
  // gives 133, 135, 137 and 139, F12 one more each time.
  if (number <= 10) return {58 + number, 83 + number, 93 + number, 103 + number};
  return {122 + number, 124 + number, 126 + number, 128 + number};  // F11, F12
}

ScanCodes CursorBlockCodes(PcKey key) {
  switch (key) {
    case PcKey::Home: return {71, 71, 119, 151};
    case PcKey::Up: return {72, 72, 141, 152};
    case PcKey::PgUp: return {73, 73, 132, 153};
    case PcKey::Left: return {75, 75, 115, 155};
    case PcKey::Right: return {77, 77, 116, 157};
    case PcKey::End: return {79, 79, 117, 159};
    case PcKey::Down: return {80, 80, 145, 160};
    case PcKey::PgDn: return {81, 81, 118, 161};
    case PcKey::Ins: return {82, 82, 146, 162};
    // Any key not listed above comes out as Del, so callers must sort out other keys first.
    default: return {83, 83, 147, 163};  // Del
  }
}

constexpr std::array<KeypadCursorKey, 4> KeypadKeys{{
    {PcKey::Keypad8, PcKey::Up, '8', event_key::KeypadUp},
    {PcKey::Keypad4, PcKey::Left, '4', event_key::KeypadLeft},
    {PcKey::Keypad6, PcKey::Right, '6', event_key::KeypadRight},
    {PcKey::Keypad2, PcKey::Down, '2', event_key::KeypadDown},
}};

KeyPress KeypadKey(PcKey key, Modifiers m, bool numLock) {
  for (const KeypadCursorKey& k : KeypadKeys) {
    if (k.keypad != key) continue;
    // Shift inverts NumLock on the keypad, as it always did.
    const bool digits = numLock != m.shift;
    // With NumLock on, 8 types its digit and Shift+8 gives cursor up; with NumLock off it is the
    // other way round. Ctrl and Alt give the cursor codes in either case.
    KeyPress press = digits && !m.ctrl && !m.alt ? Character(k.digit) : Extended(Pick(CursorBlockCodes(k.arrow), m));
    // Set whichever text was chosen, so that a trapped key raises its event whatever NumLock says.
    press.eventKey = k.eventKey;
    return press;
  }
  return {};
}

// Letters in a keyboard row have consecutive scan codes: D is third in the second row, so 30 + 2 =
// 32.
constexpr std::string_view AltLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int AltLetterRowStart[] = {16, 30, 44};

int AltLetterCode(char upper) {
  for (int row = 0; row < 3; ++row) {
    const auto at = AltLetterRows[row].find(upper);
    if (at != std::string_view::npos) return AltLetterRowStart[row] + static_cast<int>(at);
  }
  return 0;
}

}  // namespace

KeyPress PressForKey(PcKey key, Modifiers m, bool numLock) {
  switch (key) {
    case PcKey::Enter:
      if (m.alt) return Extended(28);
      return Character(m.ctrl ? 10 : 13);
    case PcKey::Esc: return m.alt ? Extended(1) : Character(27);
    case PcKey::Backspace:
      if (m.alt) return Extended(14);
      return Character(m.ctrl ? 127 : 8);
    case PcKey::Tab:
      if (m.alt) return Extended(165);
      if (m.ctrl) return Extended(148);
      return m.shift ? Extended(15) : Character(9);
    case PcKey::Space: return Character(' ');
    case PcKey::Keypad8:
    case PcKey::Keypad4:
    case PcKey::Keypad6:
    case PcKey::Keypad2: return KeypadKey(key, m, numLock);
    case PcKey::Break: return {"", 0, KeyKind::Break};
    case PcKey::Pause: return {"", 0, KeyKind::Pause};
    case PcKey::Shift: return {"", 0, KeyKind::Shift};
    default: break;
  }
  // Relies on F1 to F12 standing next to each other, in order, in PcKey.
  if (key >= PcKey::F1 && key <= PcKey::F12) {
    const int number = static_cast<int>(key) - static_cast<int>(PcKey::F1) + 1;
    // F11 and F12 get event key 0, because the event numbers after 10 belong to the keypad.
    return Extended(Pick(FunctionKeyCodes(number), m), number <= event_key::F10 ? number : 0);
  }
  return Extended(Pick(CursorBlockCodes(key), m));
}

std::optional<KeyPress> PressForCharacter(std::uint8_t character, Modifiers m) {
  const char upper = static_cast<char>(std::toupper(character));
  if (m.alt) {
    if (upper >= 'A' && upper <= 'Z') return Extended(AltLetterCode(upper));
    // The digit row runs on from 120 for 1 to 128 for 9, with 0 after it at 129.
    if (character >= '1' && character <= '9') return Extended(120 + (character - '1'));
    if (character == '0') return Extended(129);
    if (character == '-') return Extended(130);
    if (character == '=') return Extended(131);
    return std::nullopt;
  }
  if (m.ctrl) {
    // Ctrl+C gives 3, in either case of the letter.
    if (upper >= 'A' && upper <= 'Z') return Character(upper - 'A' + 1);
    switch (character) {
      case '[': return Character(27);
      case '\\': return Character(28);
      case ']': return Character(29);
      case '6': return Character(30);
      case '-': return Character(31);
      // This would be control code 0, which already marks an extended key, so it goes out as one.
      case '2': return Extended(3);
      default: return std::nullopt;
    }
  }
  // Shift is not applied here: the caller passes the character as already shifted.
  return Character(character);
}

std::optional<PcKey> PcKeyByName(std::string_view name) {
  // The size must match the number of entries: a larger one would be padded with empty names that
  // mean Enter.
  static const std::array<std::pair<std::string_view, PcKey>, 35> Names{{
      {"Enter", PcKey::Enter}, {"Esc", PcKey::Esc},      {"Backspace", PcKey::Backspace},
      {"Tab", PcKey::Tab},     {"Space", PcKey::Space},  {"F1", PcKey::F1},
      {"F2", PcKey::F2},       {"F3", PcKey::F3},        {"F4", PcKey::F4},
      {"F5", PcKey::F5},       {"F6", PcKey::F6},        {"F7", PcKey::F7},
      {"F8", PcKey::F8},       {"F9", PcKey::F9},        {"F10", PcKey::F10},
      {"F11", PcKey::F11},     {"F12", PcKey::F12},      {"Up", PcKey::Up},
      {"Down", PcKey::Down},   {"Left", PcKey::Left},    {"Right", PcKey::Right},
      {"Home", PcKey::Home},   {"End", PcKey::End},      {"PgUp", PcKey::PgUp},
      {"PgDn", PcKey::PgDn},   {"Ins", PcKey::Ins},      {"Del", PcKey::Del},
      {"KP8", PcKey::Keypad8}, {"KP4", PcKey::Keypad4},  {"KP6", PcKey::Keypad6},
      {"KP2", PcKey::Keypad2}, {"Break", PcKey::Break},  {"Pause", PcKey::Pause},
      {"Shift", PcKey::Shift}, {"Return", PcKey::Enter},
  }};
  for (const auto& [text, key] : Names) {
    if (text == name) return key;
  }
  return std::nullopt;
}

// The table lives as long as the program, so the span stays valid.
std::span<const KeypadCursorKey> KeypadCursorKeys() { return KeypadKeys; }

char UsShiftedSign(char plain) {
  // The two strings are matched by position and must keep the same length and order.
  constexpr std::string_view Plain = "1234567890-=[]\\;',./`";
  constexpr std::string_view Shifted = "!@#$%^&*()_+{}|:\"<>?~";
  const auto at = Plain.find(plain);
  return at == std::string_view::npos ? plain : Shifted[at];
}

}  // namespace cantoplex
