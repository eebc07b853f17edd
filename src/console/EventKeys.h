#pragma once

namespace cantoplex {

// The numbers of the event keys, as BindFunctionKey and the keyboard count
// them: the function keys F1 to F10 by their own numbers, then the keypad's
// cursor keys.
namespace event_key {
inline constexpr int F1 = 1;
inline constexpr int F2 = 2;
inline constexpr int F3 = 3;
inline constexpr int F4 = 4;
inline constexpr int F10 = 10;
inline constexpr int KeypadUp = 11;     // keypad 8
inline constexpr int KeypadLeft = 12;   // keypad 4
inline constexpr int KeypadRight = 13;  // keypad 6
inline constexpr int KeypadDown = 14;   // keypad 2
}  // namespace event_key

}  // namespace cantoplex
