#include "hosts/window/UsKeyPositions.h"

#include "console/PcKeys.h"

namespace cantoplex {
namespace {

// A key by its place, with the sign it types unshifted; Shift gives the US
// keyboard's other sign of the key (console's UsShiftedSign).
struct Position {
  SDL_Scancode scancode;
  char plain;
};

// The keys of a US keyboard's main block other than the letters. The key
// beside Enter and the one left of Z on international keyboards are the US
// keyboard's backslash key, as on a PC without a layout driver.
constexpr Position SignKeys[] = {
    {SDL_SCANCODE_1, '1'},
    {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'},
    {SDL_SCANCODE_5, '5'},
    {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'},
    {SDL_SCANCODE_9, '9'},
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'},
    {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_NONUSHASH, '\\'},
    {SDL_SCANCODE_SEMICOLON, ';'},
    {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_GRAVE, '`'},
    {SDL_SCANCODE_COMMA, ','},
    {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '/'},
    {SDL_SCANCODE_NONUSBACKSLASH, '\\'},
};

// The keypad's signs type at any NumLock; its digits and point only with it.
constexpr Position KeypadSigns[] = {
    {SDL_SCANCODE_KP_DIVIDE, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, '*'},
    {SDL_SCANCODE_KP_MINUS, '-'},
    {SDL_SCANCODE_KP_PLUS, '+'},
};

std::optional<char> KeypadCharacter(SDL_Scancode scancode, bool numLock) {
  for (const Position& key : KeypadSigns) {
    if (key.scancode == scancode) return key.plain;
  }
  if (!numLock) return std::nullopt;
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
  }
  if (scancode == SDL_SCANCODE_KP_0) return '0';
  if (scancode == SDL_SCANCODE_KP_PERIOD) return '.';
  return std::nullopt;
}

UsCharacter Same(char c) { return {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c)}; }

}  // namespace

std::optional<UsCharacter> UsCharacterAt(SDL_Scancode scancode, bool shift, bool capsLock, bool numLock) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    const char lower = static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
    const char typed = shift != capsLock ? static_cast<char>(lower - 'a' + 'A') : lower;
    return UsCharacter{static_cast<std::uint8_t>(typed), static_cast<std::uint8_t>(lower)};
  }
  for (const Position& key : SignKeys) {
    if (key.scancode == scancode) {
      return UsCharacter{static_cast<std::uint8_t>(shift ? UsShiftedSign(key.plain) : key.plain),
                         static_cast<std::uint8_t>(key.plain)};
    }
  }
  if (const auto keypad = KeypadCharacter(scancode, numLock)) return Same(*keypad);
  return std::nullopt;
}

}  // namespace cantoplex
