#pragma once

namespace cantoplex {

// The palette attributes the program writes and draws in. The background
// argument of SetColor is an EGA colour number; the program always passes
// LightGrey (7) there, which gives the light grey of every screen.
namespace colour {
inline constexpr int Blue = 1;
inline constexpr int Green = 2;
inline constexpr int Red = 4;
inline constexpr int LightGrey = 7;
inline constexpr int DarkGrey = 8;
inline constexpr int White = 15;
}  // namespace colour

}  // namespace cantoplex
