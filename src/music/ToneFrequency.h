#pragma once

namespace cantoplex {

// A rest is a note of this frequency, far above hearing.
inline constexpr int RestFrequencyHz = 32000;

// A frequency value as the 16-bit whole number Tone takes: the nearest whole
// number, a tie going to the even one. A value beyond what 16 bits hold is
// passed on as just out of range, so that Tone refuses it with error 5
// ("Illegal function call") like any other frequency it cannot sound.
int ToneFrequency(double value);

}  // namespace cantoplex
