/*
 * Decides for each key whether its key-down event or the text event after it gives the press, so
 * that one stroke is not typed twice. KeyDown delivers special keys at once and marks their text
 * to be dropped; Ctrl and Alt combinations are held until Text shows what the key typed, or until
 * the next key-down or Flush sends them. Plain characters wait for Text. With US positions KeyDown
 * does all the work itself. The held combination and the drop mark carry over between events, so
 * these must come in SDL's order.
 */
#include "hosts/window/WindowKeys.h"

#include <cctype>
#include <string>

#include "console/Cp437.h"
#include "hosts/window/UsKeyPositions.h"

namespace cantoplex {
namespace {

std::optional<PcKey> CursorBlockKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_UP: return PcKey::Up;
    case SDL_SCANCODE_DOWN: return PcKey::Down;
    case SDL_SCANCODE_LEFT: return PcKey::Left;
    case SDL_SCANCODE_RIGHT: return PcKey::Right;
    case SDL_SCANCODE_HOME: return PcKey::Home;
    case SDL_SCANCODE_END: return PcKey::End;
    case SDL_SCANCODE_PAGEUP: return PcKey::PgUp;
    case SDL_SCANCODE_PAGEDOWN: return PcKey::PgDn;
    case SDL_SCANCODE_INSERT: return PcKey::Ins;
    case SDL_SCANCODE_DELETE: return PcKey::Del;
    default: return std::nullopt;
  }
}

// The keypad keys other than 8, 4, 6 and 2: digits as text with NumLock
// on, the cursor block's keys with it off.
std::optional<PcKey> KeypadCursorKeyAt(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_KP_7: return PcKey::Home;
    case SDL_SCANCODE_KP_9: return PcKey::PgUp;
    case SDL_SCANCODE_KP_1: return PcKey::End;
    case SDL_SCANCODE_KP_3: return PcKey::PgDn;
    case SDL_SCANCODE_KP_0: return PcKey::Ins;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::Del;
    default: return std::nullopt;
  }
}

bool OnTheKeypad(SDL_Scancode scancode) {
  // SDL numbers these keys in one run from divide to period, with Enter and the digits between, so
  // two comparisons cover them.
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

Modifiers ModifiersOf(Uint16 sdlModifiers) {
  Modifiers modifiers;
  modifiers.shift = (sdlModifiers & KMOD_SHIFT) != 0;
  modifiers.ctrl = (sdlModifiers & KMOD_CTRL) != 0;
  // Alt together with AltGr counts as no Alt, while Ctrl is passed on either way.
  modifiers.alt = (sdlModifiers & KMOD_ALT) != 0 && (sdlModifiers & KMOD_MODE) == 0;
  return modifiers;
}

std::optional<PcKey> SpecialKey(SDL_Scancode scancode, Modifiers modifiers, bool numLock) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    // F3 lies two past F1 in SDL's numbering and must do so in PcKey too, which therefore has to
    // list F1 to F12 in a row.
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (scancode - SDL_SCANCODE_F1));
  }
  if (auto key = CursorBlockKey(scancode)) return key;
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return PcKey::Enter;
    case SDL_SCANCODE_ESCAPE: return PcKey::Esc;
    case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
    case SDL_SCANCODE_TAB: return PcKey::Tab;
    case SDL_SCANCODE_SPACE: return PcKey::Space;
    case SDL_SCANCODE_KP_8: return PcKey::Keypad8;
    case SDL_SCANCODE_KP_4: return PcKey::Keypad4;
    case SDL_SCANCODE_KP_6: return PcKey::Keypad6;
    case SDL_SCANCODE_KP_2: return PcKey::Keypad2;
    case SDL_SCANCODE_PAUSE: return modifiers.ctrl ? PcKey::Break : PcKey::Pause;
    case SDL_SCANCODE_SCROLLLOCK:
      if (modifiers.ctrl) return PcKey::Break;
      return std::nullopt;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      if (modifiers.ctrl) return PcKey::Pause;
      return std::nullopt;
    default: break;
  }
  if (!numLock) return KeypadCursorKeyAt(scancode);
  return std::nullopt;
}

void WindowKeys::KeyDown(const SDL_Keysym& key, const Keyboard* keyboard) {
  // A combination still held got no text of its own; it goes out first to keep the order of the
  // keys. The drop mark is cleared because a key such as F1 sends no text, and a mark left over
  // from it would swallow the next letter.
  Flush();
  dropNextText_ = false;
  if (OnTheKeypad(key.scancode)) standIn_.KeypadSeen();
  const Modifiers modifiers = ModifiersOf(key.mod);
  const bool numLock = (key.mod & KMOD_NUM) != 0;
  if (const auto special = SpecialKey(key.scancode, modifiers, numLock)) {
    const PcKey pressed = StandInFor(*special, keyboard);
    // A stand-in types what its arrow types when the program does not take it.
    deliver_(PressForKey(pressed, modifiers, pressed == *special && numLock));
    dropNextText_ = true;
    return;
  }
  if (reading_ == KeyReading::UsPositions) {
    TypeAtUsPosition(key);
    return;
  }
  if (!modifiers.ctrl && !modifiers.alt) return;  // the text input brings the character
  // The range is checked first: std::isgraph is defined only for unsigned char values and EOF, and
  // SDL's key codes go far beyond them.
  if (key.sym <= 0 || key.sym >= 128 || !std::isgraph(key.sym)) return;
  const char character = static_cast<char>(key.sym);
  if (auto press = PressForCharacter(static_cast<std::uint8_t>(character), modifiers)) {
    held_ = HeldCombination{*press, character};
  }
}

PcKey WindowKeys::StandInFor(PcKey key, const Keyboard* keyboard) const {
  if (keyboard == nullptr) return key;
  return standIn_.For(key, *keyboard).value_or(key);
}

// As on a PC without a layout driver, AltGr is the right Alt key.
void WindowKeys::TypeAtUsPosition(const SDL_Keysym& key) {
  Modifiers modifiers = ModifiersOf(key.mod);
  modifiers.alt = (key.mod & (KMOD_ALT | KMOD_MODE)) != 0;
  const auto character =
      UsCharacterAt(key.scancode, modifiers.shift, (key.mod & KMOD_CAPS) != 0, (key.mod & KMOD_NUM) != 0);
  if (!character) return;
  // Shift is already worked into the plain character, so it goes with empty modifiers: Shift and A
  // give 'A'. Ctrl, Shift and A give 'a' with both modifiers set.
  const bool combination = modifiers.ctrl || modifiers.alt;
  const auto press = combination ? PressForCharacter(character->unshifted, modifiers)
                                 : PressForCharacter(character->plain, Modifiers{});
  if (press) deliver_(*press);
}

void WindowKeys::Text(const char* utf8) {
  if (reading_ == KeyReading::UsPositions) return;  // the keys themselves said it
  if (dropNextText_) {
    dropNextText_ = false;
    return;
  }
  if (held_) {
    const HeldCombination held = *held_;
    held_.reset();
    // The same letter as the key's own: Alt or Ctrl was meant, not AltGr.
    const std::string text(utf8);
    // For the key q, the text "q" or "Q" sends the held combination. The text "@" differs, so the
    // combination is dropped and "@" is typed.
    const bool sameKey = text.size() == 1 && std::tolower(static_cast<unsigned char>(text[0])) ==
                                                 std::tolower(static_cast<unsigned char>(held.keyCharacter));
    if (sameKey) {
      deliver_(held.press);
      return;
    }
  }
  TypeText(utf8);
}

void WindowKeys::TypeText(const char* utf8) {
  // One text event can bring several characters; each becomes its own press, and one without a
  // press is skipped.
  for (const char c : Utf8ToCp437(utf8)) {
    if (auto press = PressForCharacter(static_cast<std::uint8_t>(c), Modifiers{})) deliver_(*press);
  }
}

void WindowKeys::Flush() {
  if (!held_) return;
  // The press is copied and the hold cleared before delivery, so a callback that led back here
  // would not send it twice.
  const KeyPress press = held_->press;
  held_.reset();
  deliver_(press);
}

}  // namespace cantoplex
