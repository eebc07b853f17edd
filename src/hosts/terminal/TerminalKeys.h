#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/KeyPress.h"
#include "console/PcKeys.h"
#include "hosts/shared/KeypadStandIn.h"

namespace cantoplex {

class Keyboard;

// A key as the terminal reports it, before it becomes a press of a PC key.
struct TerminalKey {
  enum class Kind {
    None,         // nothing to pass on: an answer, a report, a sequence not known
    Key,          // a named key of the PC keyboard
    Character,    // a key that types a character
    Suspend,      // Ctrl-Z: the program stops until the shell's fg
    KittyAnswer,  // the terminal answered the query for the kitty keyboard protocol
  };
  Kind kind = Kind::None;
  PcKey key = PcKey::Esc;
  char32_t character = 0;
  Modifiers modifiers;
  // For the keypad's 8, 4, 6 and 2: whether NumLock made them type digits.
  bool numLock = true;
  // Reported as a key of the numeric keypad, told apart from the separate keys.
  bool fromKeypad = false;

  static TerminalKey Named(PcKey key, Modifiers modifiers = {}) {
    TerminalKey k;
    k.kind = Kind::Key;
    k.key = key;
    k.modifiers = modifiers;
    return k;
  }
  static TerminalKey Typed(char32_t character, Modifiers modifiers = {}) {
    TerminalKey k;
    k.kind = Kind::Character;
    k.character = character;
    k.modifiers = modifiers;
    return k;
  }
  static TerminalKey Keypad(PcKey key, bool numLock, Modifiers modifiers = {}) {
    TerminalKey k = Named(key, modifiers);
    k.numLock = numLock;
    k.fromKeypad = true;
    return k;
  }
  static TerminalKey OfKind(Kind kind) {
    TerminalKey k;
    k.kind = kind;
    return k;
  }
};

// A character as the terminal sends it for a key: the control codes of
// Enter, Tab, Backspace and Esc as those keys, Ctrl-\ as Ctrl-Break and
// Ctrl-Z as the request to stop.
TerminalKey KeyForCharacter(char32_t character, Modifiers modifiers = {});

// What follows an Esc: "[..." and "O..." as the CSI and SS3 sequences of
// xterm and the kitty keyboard protocol; one character as that character
// with Alt; nothing as Esc itself.
TerminalKey DecodeEscapeSequence(std::u32string_view afterEsc);

// The key a terminfo key capability names ("kcuu1" the cursor up key,
// "kf14" Shift+F2, "kRIT5" Ctrl+cursor right, "ka1" the keypad's 7).
std::optional<TerminalKey> KeyForCapability(std::string_view name);

// Every key capability name KeyForCapability knows, for asking terminfo.
std::vector<std::string> KeyCapabilityNames();

// The press the console receives, or none when the key types nothing on a PC.
std::optional<KeyPress> PressForTerminalKey(const TerminalKey& key);

// A separate cursor key stands in for the keypad's while the program takes
// that keypad key as an event, until the terminal has shown that it tells
// the two apart.
TerminalKey ArrowForKeypad(const TerminalKey& key, const KeypadStandIn& standIn, const Keyboard& keyboard);

}  // namespace cantoplex
