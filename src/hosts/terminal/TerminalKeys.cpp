/*
 * Turns what a terminal sends for a key into a TerminalKey, and that into a press for the console.
 * Single characters go through KeyForCharacter, the text after an Esc through DecodeEscapeSequence
 * to the CSI or SS3 decoder, and terminfo capability names through KeyForCapability. Input that
 * matches no known sequence becomes Kind::None. ArrowForKeypad has to come before
 * PressForTerminalKey, because it works on the TerminalKey and needs its fromKeypad mark. The
 * functions keep no state between calls; what is known of the keypad comes in from the caller.
 */
#include "hosts/terminal/TerminalKeys.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "console/Cp437.h"
#include "console/Keyboard.h"

namespace cantoplex {
namespace {

using Kind = TerminalKey::Kind;

// xterm and kitty send the modifiers as one number: 1 plus a bit each for
// Shift (1), Alt (2) and Ctrl (4).
Modifiers ModifiersFromParameter(int parameter) {
  // A missing or zero parameter means no modifiers. 6 gives bits 5, which is Shift and Ctrl; bits
  // above Ctrl are dropped.
  const int bits = parameter > 0 ? parameter - 1 : 0;
  // Modifiers holds shift, ctrl, alt in that order, so the Ctrl bit (4) is tested before the Alt
  // bit (2).
  return {(bits & 1) != 0, (bits & 4) != 0, (bits & 2) != 0};
}

Modifiers Merge(Modifiers a, Modifiers b) { return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt}; }

TerminalKey WithAlt(TerminalKey key) {
  key.modifiers.alt = true;
  return key;
}

// Counts on F1 to F12 being consecutive in PcKey; number starts at 1.
PcKey FunctionKey(int number) { return static_cast<PcKey>(static_cast<int>(PcKey::F1) + number - 1); }

// The parameters of a CSI sequence: numbers separated by ";", each of which
// may carry sub-fields after ":" (only the first is used; an empty one is 0).
struct Parameters {
  // Both vectors grow together, so an index into one fits the other.
  std::vector<int> first;
  std::vector<int> second;  // the sub-field after the first ":", 0 when none

  // A zero counts as left out, as does a field past the end, and both give the caller's default.
  int At(std::size_t i, int otherwise) const { return i < first.size() && first[i] != 0 ? first[i] : otherwise; }
};

// Starts with one empty field, so empty text still yields a first parameter of 0. "1;5:3" gives
// first {1, 5} and second {0, 3}. Characters other than digits and the two separators are skipped.
Parameters ParseParameters(std::u32string_view text) {
  Parameters p{{0}, {0}};
  bool inSubField = false;
  for (const char32_t c : text) {
    if (c == U';') {
      p.first.push_back(0);
      p.second.push_back(0);
      inSubField = false;
    } else if (c == U':') {
      inSubField = true;
    } else if (c >= U'0' && c <= U'9') {
      int& value = inSubField ? p.second.back() : p.first.back();
      // Digits stop counting once the value reaches a million, so it stays below ten million and a
      // long run of digits cannot overflow the int.
      if (value < 1'000'000) value = value * 10 + static_cast<int>(c - U'0');
    }
  }
  return p;
}

// Shared by the CSI and SS3 decoders, which use the same final letters for these keys.
std::optional<PcKey> KeyForFinal(char32_t final) {
  switch (final) {
    case U'A': return PcKey::Up;
    case U'B': return PcKey::Down;
    case U'C': return PcKey::Right;
    case U'D': return PcKey::Left;
    case U'H': return PcKey::Home;
    case U'F': return PcKey::End;
    case U'P': return PcKey::F1;
    case U'Q': return PcKey::F2;
    case U'R': return PcKey::F3;
    case U'S': return PcKey::F4;
    default: return std::nullopt;
  }
}

std::optional<PcKey> KeyForTildeCode(int code) {
  switch (code) {
    case 1:
    case 7: return PcKey::Home;
    case 2: return PcKey::Ins;
    case 3: return PcKey::Del;
    case 4:
    case 8: return PcKey::End;
    case 5: return PcKey::PgUp;
    case 6: return PcKey::PgDn;
    // The numbering skips 16 and 22, so the offset grows by one after each gap: 15 is F5, 17 is
    // F6, 21 is F10 and 23 is F11.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKey(code - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(code - 11);
    case 23:
    case 24: return FunctionKey(code - 12);
    default: return std::nullopt;
  }
}

// The keypad's digits: 8, 4, 6 and 2 are the keypad cursor keys, the others
// type their digit.
TerminalKey KeypadDigit(int digit, Modifiers modifiers) {
  static constexpr std::array<std::pair<int, PcKey>, 4> CursorDigits{
      {{8, PcKey::Keypad8}, {4, PcKey::Keypad4}, {6, PcKey::Keypad6}, {2, PcKey::Keypad2}}};
  for (const auto& [d, key] : CursorDigits) {
    if (d == digit) return TerminalKey::Keypad(key, true, modifiers);
  }
  // The mark is set by hand because Typed leaves it off; it tells the host that this terminal
  // reports the keypad apart.
  TerminalKey key = TerminalKey::Typed(static_cast<char32_t>(U'0' + digit), modifiers);
  key.fromKeypad = true;
  return key;
}

TerminalKey KeypadSign(char32_t sign, Modifiers modifiers) {
  TerminalKey key = TerminalKey::Typed(sign, modifiers);
  key.fromKeypad = true;
  return key;
}

// Unlike TerminalKey::Keypad this leaves numLock at its default, which matters only for 8, 4, 6
// and 2. The mark also keeps ArrowForKeypad from replacing the key.
TerminalKey KeypadNamed(PcKey pcKey, Modifiers modifiers) {
  TerminalKey key = TerminalKey::Named(pcKey, modifiers);
  key.fromKeypad = true;
  return key;
}

// The numbers the kitty keyboard protocol gives keys that type no character.
namespace kitty {
constexpr int ScrollLock = 57359;
constexpr int NumLock = 57360;
constexpr int Pause = 57362;
constexpr int Keypad0 = 57399;
constexpr int Keypad9 = 57408;
constexpr int KeypadLeft = 57417;
constexpr int KeypadBegin = 57427;
}  // namespace kitty

// Expects a code from Keypad0 up to just below KeypadBegin, as KittyKey checks; a lower one would
// index outside Signs.
TerminalKey KittyKeypadKey(int code, Modifiers m) {
  if (code >= kitty::Keypad0 && code <= kitty::Keypad9) return KeypadDigit(code - kitty::Keypad0, m);
  // Covers 57409 to 57416 in order. The 0 marks the place of Enter, 57414, which is a named key
  // and not a character.
  static constexpr std::array<char32_t, 8> Signs{U'.', U'/', U'*', U'-', U'+', 0, U'=', U','};
  if (code < kitty::KeypadLeft) {
    const char32_t sign = Signs[static_cast<std::size_t>(code - kitty::Keypad9 - 1)];
    return sign == 0 ? KeypadNamed(PcKey::Enter, m) : KeypadSign(sign, m);
  }
  // The keypad's keys with their cursor meaning. The four arrows carry numLock false, so they are
  // told apart from the digits KeypadDigit makes.
  switch (code - kitty::KeypadLeft) {
    case 0: return TerminalKey::Keypad(PcKey::Keypad4, false, m);
    case 1: return TerminalKey::Keypad(PcKey::Keypad6, false, m);
    case 2: return TerminalKey::Keypad(PcKey::Keypad8, false, m);
    case 3: return TerminalKey::Keypad(PcKey::Keypad2, false, m);
    case 4: return KeypadNamed(PcKey::PgUp, m);
    case 5: return KeypadNamed(PcKey::PgDn, m);
    case 6: return KeypadNamed(PcKey::Home, m);
    case 7: return KeypadNamed(PcKey::End, m);
    case 8: return KeypadNamed(PcKey::Ins, m);
    case 9: return KeypadNamed(PcKey::Del, m);
    default: return {};
  }
}

TerminalKey KittyKey(int code, Modifiers m) {
  // KeypadBegin itself is left out and falls to the private-use check below, which drops it.
  if (code >= kitty::Keypad0 && code < kitty::KeypadBegin) return KittyKeypadKey(code, m);
  switch (code) {
    // As on a PC keyboard, Ctrl+ScrollLock is Break and Ctrl+NumLock is Pause; without Ctrl
    // neither gives a key. These cases must precede the private-use check, since their numbers lie
    // in that range.
    case kitty::ScrollLock: return m.ctrl ? TerminalKey::Named(PcKey::Break) : TerminalKey{};
    case kitty::NumLock: return m.ctrl ? TerminalKey::Named(PcKey::Pause) : TerminalKey{};
    case kitty::Pause: return TerminalKey::Named(m.ctrl ? PcKey::Break : PcKey::Pause);
    default: break;
  }
  // The private-use numbers of keys the PC keyboard lacks (F13 and up,
  // media keys, modifier keys alone) type nothing.
  if (code >= 0xE000 && code <= 0xF8FF) return {};
  return KeyForCharacter(static_cast<char32_t>(code), m);
}

TerminalKey DecodeCsi(std::u32string_view body) {
  if (body.empty()) return {};
  const char32_t final = body.back();
  const char32_t lead = body.front();
  // These leads mark private sequences, such as answers and reports, not keys. Only "?...u"
  // matters: it is the reply to the kitty keyboard query.
  if (lead == U'?' || lead == U'<' || lead == U'=' || lead == U'>') {
    return lead == U'?' && final == U'u' ? TerminalKey::OfKind(Kind::KittyAnswer) : TerminalKey{};
  }
  const Parameters p = ParseParameters(body.substr(0, body.size() - 1));
  // The modifiers are the second parameter: "1;5A" is Ctrl+Up, and a plain "A" has none.
  const Modifiers m = ModifiersFromParameter(p.At(1, 1));
  // A key's release or repeat, reported only when asked for: not a press.
  if (p.second.size() > 1 && p.second[1] > 1) return {};
  // The first parameter is a key number here, so "97;5u" is Ctrl+a.
  if (final == U'u') return KittyKey(p.At(0, 0), m);
  if (final == U'~') {
    if (const auto key = KeyForTildeCode(p.At(0, 0))) return TerminalKey::Named(*key, m);
    return {};
  }
  // Back-tab implies Shift without a parameter, so Shift is added to whatever modifiers were sent.
  if (final == U'Z') return TerminalKey::Named(PcKey::Tab, Merge(m, {true, false, false}));
  if (const auto key = KeyForFinal(final)) return TerminalKey::Named(*key, m);
  return {};
}

// SS3 sequences: the cursor keys in the terminal's cursor key mode, F1 to
// F4, and the keypad in application keypad mode. Some terminals put the
// modifier number between the O and the final.
TerminalKey DecodeSs3(std::u32string_view body) {
  // The body is never empty: DecodeEscapeSequence takes a lone "O" as Alt+O before it gets here.
  const char32_t final = body.back();
  // The modifier is the first parameter here, unlike in CSI: "5P" is Ctrl+F1.
  const Modifiers m = ModifiersFromParameter(ParseParameters(body.substr(0, body.size() - 1)).At(0, 1));
  if (const auto key = KeyForFinal(final)) return TerminalKey::Named(*key, m);
  // The letters p to y stand for 0 to 9, so x is the keypad's 8.
  if (final >= U'p' && final <= U'y') return KeypadDigit(static_cast<int>(final - U'p'), m);
  switch (final) {
    case U'M': return KeypadNamed(PcKey::Enter, m);
    case U'j': return KeypadSign(U'*', m);
    case U'k': return KeypadSign(U'+', m);
    case U'l': return KeypadSign(U',', m);
    case U'm': return KeypadSign(U'-', m);
    case U'n': return KeypadSign(U'.', m);
    case U'o': return KeypadSign(U'/', m);
    case U'X': return KeypadSign(U'=', m);
    default: return {};
  }
}

// The name is a view of a string literal, so it outlives the vector that holds the entry.
struct NamedCapability {
  std::string_view name;
  TerminalKey key;
};

// The vector is built anew on each call; callers copy what they need out of it.
std::vector<NamedCapability> PlainCapabilities() {
  const Modifiers shift{true, false, false};
  return {
      {"kcuu1", TerminalKey::Named(PcKey::Up)},
      {"kcud1", TerminalKey::Named(PcKey::Down)},
      {"kcub1", TerminalKey::Named(PcKey::Left)},
      {"kcuf1", TerminalKey::Named(PcKey::Right)},
      {"khome", TerminalKey::Named(PcKey::Home)},
      {"kend", TerminalKey::Named(PcKey::End)},
      {"kich1", TerminalKey::Named(PcKey::Ins)},
      {"kdch1", TerminalKey::Named(PcKey::Del)},
      {"kpp", TerminalKey::Named(PcKey::PgUp)},
      {"knp", TerminalKey::Named(PcKey::PgDn)},
      {"kbs", TerminalKey::Named(PcKey::Backspace)},
      {"kent", KeypadNamed(PcKey::Enter, {})},
      {"kcbt", TerminalKey::Named(PcKey::Tab, shift)},
      {"kri", TerminalKey::Named(PcKey::Up, shift)},
      {"kind", TerminalKey::Named(PcKey::Down, shift)},
      {"ka1", KeypadDigit(7, {})},
      {"ka3", KeypadDigit(9, {})},
      {"kb2", KeypadDigit(5, {})},
      {"kc1", KeypadDigit(1, {})},
      {"kc3", KeypadDigit(3, {})},
  };
}

// xterm's names of the modified cursor block keys: the plain name means
// Shift, a digit after it the modifier number.
constexpr std::array<std::pair<std::string_view, PcKey>, 10> ModifiedCapabilities{{
    {"kUP", PcKey::Up},
    {"kDN", PcKey::Down},
    {"kLFT", PcKey::Left},
    {"kRIT", PcKey::Right},
    {"kHOM", PcKey::Home},
    {"kEND", PcKey::End},
    {"kIC", PcKey::Ins},
    {"kDC", PcKey::Del},
    {"kPRV", PcKey::PgUp},
    {"kNXT", PcKey::PgDn},
}};

// The last name, kf63, is Alt+Shift+F3, so the numbers stay within the six groups of
// FunctionCapabilityKey.
constexpr int FunctionCapabilities = 63;

// Takes one or two digits and nothing else, so the value is at most 99.
std::optional<int> WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// xterm numbers F13 and up as F1 to F12 again with Shift, Ctrl, Ctrl+Shift,
// Alt and Alt+Shift, twelve keys each.
TerminalKey FunctionCapabilityKey(int number) {
  static constexpr std::array<Modifiers, 6> Groups{{
      {false, false, false},
      {true, false, false},
      {false, true, false},
      {true, true, false},
      {false, false, true},
      {true, false, true},
  }};
  // Number 27 gives 26 % 12 + 1 = 3 and group 26 / 12 = 2, which is Ctrl+F3. The caller has
  // checked that number is from 1 to 63.
  return TerminalKey::Named(FunctionKey((number - 1) % 12 + 1), Groups[static_cast<std::size_t>((number - 1) / 12)]);
}

}  // namespace

// Serves both control codes and kitty key numbers, where the character comes with its modifiers
// apart. Codes with a key of their own are taken first, as the general rule for control codes
// would otherwise make Tab into Ctrl+I.
TerminalKey KeyForCharacter(char32_t c, Modifiers m) {
  switch (c) {
    case 13: return TerminalKey::Named(PcKey::Enter, m);
    // Line feed is what Ctrl+Enter types on a PC, while Enter alone types carriage return.
    case 10: return TerminalKey::Named(PcKey::Enter, Merge(m, {false, true, false}));
    case 9: return TerminalKey::Named(PcKey::Tab, m);
    // Terminals differ in which of the two codes Backspace sends.
    case 8:
    case 127: return TerminalKey::Named(PcKey::Backspace, m);
    case 27: return TerminalKey::Named(PcKey::Esc, m);
    case 28: return TerminalKey::Named(PcKey::Break);
    case 26: return TerminalKey::OfKind(Kind::Suspend);
    // Control codes outside the letters are turned back into the key that makes them with Ctrl,
    // here Ctrl+2 for 0.
    case 0: return TerminalKey::Typed(U'2', Merge(m, {false, true, false}));
    case 29: return TerminalKey::Typed(U']', Merge(m, {false, true, false}));
    case 30: return TerminalKey::Typed(U'6', Merge(m, {false, true, false}));
    case 31: return TerminalKey::Typed(U'-', Merge(m, {false, true, false}));
    default: break;
  }
  // What is left below 27 is Ctrl with a letter: 3 gives c with Ctrl.
  if (c < 27) return TerminalKey::Typed(U'a' + c - 1, Merge(m, {false, true, false}));
  if (m.ctrl && c == U'\\') return TerminalKey::Named(PcKey::Break);
  if (m.ctrl && (c == U'z' || c == U'Z')) return TerminalKey::OfKind(Kind::Suspend);
  if (c == U' ') return TerminalKey::Named(PcKey::Space, m);
  return TerminalKey::Typed(c, m);
}

TerminalKey DecodeEscapeSequence(std::u32string_view afterEsc) {
  if (afterEsc.empty()) return TerminalKey::Named(PcKey::Esc);
  // Tested before the sequence leads, so that a lone "[" or "O" is Alt with that key and both
  // decoders get at least one character.
  if (afterEsc.size() == 1) return WithAlt(KeyForCharacter(afterEsc[0]));
  if (afterEsc[0] == U'[') return DecodeCsi(afterEsc.substr(1));
  if (afterEsc[0] == U'O') return DecodeSs3(afterEsc.substr(1));
  return {};
}

std::optional<TerminalKey> KeyForCapability(std::string_view name) {
  for (const NamedCapability& capability : PlainCapabilities()) {
    if (capability.name == name) return capability.key;
  }
  if (name.starts_with("kf")) {
    const auto number = WholeNumber(name.substr(2));
    // Numbers outside the range end the search at once, since no name in the modified table begins
    // with "kf".
    if (number && *number >= 1 && *number <= FunctionCapabilities) return FunctionCapabilityKey(*number);
    return std::nullopt;
  }
  for (const auto& [prefix, key] : ModifiedCapabilities) {
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    if (rest.empty()) return TerminalKey::Named(key, {true, false, false});
    const auto number = WholeNumber(rest);
    // 2 to 8 cover every mix of Shift, Alt and Ctrl that has at least one of them: kDC5 gives bits
    // 4, Ctrl+Del.
    if (rest.size() == 1 && number && *number >= 2 && *number <= 8) {
      return TerminalKey::Named(key, ModifiersFromParameter(*number));
    }
  }
  return std::nullopt;
}

// Built from the same tables and limits that KeyForCapability searches, so a name added to a table
// is both asked for and understood.
std::vector<std::string> KeyCapabilityNames() {
  std::vector<std::string> names;
  for (const NamedCapability& capability : PlainCapabilities()) names.emplace_back(capability.name);
  for (int n = 1; n <= FunctionCapabilities; ++n) names.push_back("kf" + std::to_string(n));
  for (const auto& [prefix, key] : ModifiedCapabilities) {
    names.emplace_back(prefix);
    for (int n = 2; n <= 8; ++n) names.push_back(std::string(prefix) + std::to_string(n));
  }
  return names;
}

std::optional<KeyPress> PressForTerminalKey(const TerminalKey& key) {
  // numLock goes along only for named keys; a typed digit already says what it is.
  if (key.kind == Kind::Key) return PressForKey(key.key, key.modifiers, key.numLock);
  if (key.kind != Kind::Character) return std::nullopt;
  const auto pc = UnicodeToCp437(key.character);
  // A character outside code page 437, or one that maps to 0, gives no press.
  if (!pc || *pc == 0) return std::nullopt;
  return PressForCharacter(*pc, key.modifiers);
}

// Typed characters and keys already known to be the keypad's pass unchanged. A replaced arrow
// keeps its modifiers and has numLock false, so it stands for the cursor key and not the digit.
TerminalKey ArrowForKeypad(const TerminalKey& key, const KeypadStandIn& standIn, const Keyboard& keyboard) {
  if (key.kind != Kind::Key || key.fromKeypad) return key;
  if (const auto keypad = standIn.For(key.key, keyboard)) return TerminalKey::Keypad(*keypad, false, key.modifiers);
  return key;
}

}  // namespace cantoplex
