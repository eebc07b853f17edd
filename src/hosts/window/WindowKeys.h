#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "console/KeyPress.h"
#include "console/PcKeys.h"
#include "hosts/shared/LiveHosts.h"
#include "hosts/shared/KeypadStandIn.h"

namespace cantoplex {

// The PC's view of SDL's modifier state. AltGr is neither Ctrl nor Alt: the
// characters it makes come as text.
Modifiers ModifiersOf(Uint16 sdlModifiers);

// The keys that are taken from their key-down event rather than from the
// text they type: Enter, Esc, the function keys, the cursor block, the
// keypad's cursor keys, the break and pause keys. None for keys whose
// character comes from the text input, and for the shift keys alone.
std::optional<PcKey> SpecialKey(SDL_Scancode scancode, Modifiers modifiers, bool numLock);

// Turns SDL's key-down and text events into the PC's key presses, in the
// order they come. Typed characters follow the keyboard layout (the text
// input), turned into the PC character set; Ctrl and Alt combinations and the
// keys without a character take their PC codes from the key itself. Read by
// their places on a US keyboard, every key takes its character from the key
// itself and the text input is not used. The arrows stand in for the
// keypad's cursor keys while the program takes those (KeypadStandIn).
class WindowKeys {
 public:
  explicit WindowKeys(std::function<void(const KeyPress&)> deliver, KeyReading reading = KeyReading::LayoutCharacters)
      : deliver_(std::move(deliver)), reading_(reading) {}

  // Auto-repeats too: each is a press. The keyboard tells which event keys
  // the program takes; none before the program has one.
  void KeyDown(const SDL_Keysym& key, const Keyboard* keyboard = nullptr);
  void Text(const char* utf8);
  // Called when a batch of events has been read: a combination held back to
  // see whether its key typed a character of its own goes out now.
  void Flush();

 private:
  void TypeText(const char* utf8);
  void TypeAtUsPosition(const SDL_Keysym& key);
  PcKey StandInFor(PcKey key, const Keyboard* keyboard) const;

  std::function<void(const KeyPress&)> deliver_;
  KeyReading reading_;
  KeypadStandIn standIn_;
  // Ctrl or Alt with a character key: on some systems AltGr is reported as
  // Ctrl+Alt or as right Alt, and then the key's text (not the same
  // letter) is what the user typed.
  struct HeldCombination {
    KeyPress press;
    char keyCharacter = 0;
  };
  std::optional<HeldCombination> held_;
  bool dropNextText_ = false;  // the key was taken from its key-down event
};

}  // namespace cantoplex
