/*
 * Gathers one key from the items ncurses has ready: a key code is looked up in the table, a plain
 * character is decoded directly, and an Esc opens a sequence that is read up to its final
 * character. Items taken from next are not put back, so a sequence that breaks off part way is
 * used up and yields an empty key.
 */
#include "hosts/terminal/KeyCollector.h"

#include <string>

namespace cantoplex {
namespace {

// Longer sequences than this are not keys; they are dropped.
constexpr std::size_t LongestSequence = 48;

bool IsCsiFinal(int c) { return c >= 0x40 && c <= 0x7E; }
bool IsCsiInner(int c) { return c >= 0x20 && c <= 0x3F; }
bool IsSs3Inner(int c) { return (c >= '0' && c <= '9') || c == ';'; }

TerminalKey Lookup(const KeyCodeTable& keyCodes, int code) {
  const auto found = keyCodes.find(code);
  return found == keyCodes.end() ? TerminalKey{} : found->second;
}

TerminalKey WithAlt(TerminalKey key) {
  key.modifiers.alt = true;
  return key;
}

// Reads characters that belong to the sequence and its final character.
// False when the input ended before the final, or something else came.
bool CollectBody(std::u32string& body, const NextInput& next, bool (*inner)(int), bool (*final)(int)) {
  // The length includes the leading [ or O already in the body.
  while (body.size() < LongestSequence) {
    const auto item = next();
    if (!item || item->keyCode) return false;
    body += static_cast<char32_t>(item->value);
    if (inner(item->value)) continue;
    return final(item->value);
  }
  return false;
}

TerminalKey CollectAfterEsc(const NextInput& next, const KeyCodeTable& keyCodes) {
  const auto item = next();
  if (!item) return TerminalKey::Named(PcKey::Esc);
  if (item->keyCode) return WithAlt(Lookup(keyCodes, item->value));
  const int c = item->value;
  // Each further Esc recurses, so two of them with nothing after give Alt with Esc.
  if (c == 27) return WithAlt(CollectAfterEsc(next, keyCodes));
  if (c != '[' && c != 'O') return DecodeEscapeSequence(std::u32string(1, static_cast<char32_t>(c)));
  std::u32string body(1, static_cast<char32_t>(c));
  const auto firstOfBody = next();
  if (!firstOfBody) return DecodeEscapeSequence(body);  // Alt with [ or O
  if (firstOfBody->keyCode) return {};
  body += static_cast<char32_t>(firstOfBody->value);
  const bool csi = c == '[';
  // The first item may already be the final one: Esc [ A is done here, while Esc [ 1 ; 5 A goes on
  // to CollectBody, which stops at the A.
  const bool done = csi ? IsCsiFinal(firstOfBody->value) : !IsSs3Inner(firstOfBody->value);
  if (!done &&
      !CollectBody(
          body, next, csi ? IsCsiInner : IsSs3Inner, csi ? IsCsiFinal : [](int ch) { return !IsSs3Inner(ch); })) {
    return {};
  }
  return DecodeEscapeSequence(body);
}

}  // namespace

TerminalKey CollectKey(CursesInput first, const NextInput& next, const KeyCodeTable& keyCodes) {
  if (first.keyCode) return Lookup(keyCodes, first.value);
  if (first.value == 27) return CollectAfterEsc(next, keyCodes);
  return KeyForCharacter(static_cast<char32_t>(first.value));
}

}  // namespace cantoplex
