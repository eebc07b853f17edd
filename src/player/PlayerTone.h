#pragma once

#include <string_view>

namespace cantoplex {

// The silence the Player sounds after the last note, in clock ticks.
inline constexpr float SilenceAfterPlayingTicks = 36.0f;

struct PlayerTone {
  int frequencyHz = 0;
  float lengthTicks = 0;
};

// The tone the Player sounds for a note's two fields: the frequency field's
// value to the nearest whole hertz, and the duration field's value, in
// hundredths of a second, as clock ticks ((D x 18.2) x 10) / 1000, every step
// in single precision as the program's own duration is.
PlayerTone ToneOfNote(std::string_view frequencyField, std::string_view durationField);

// The length in clock ticks of a duration field's value.
float LengthTicksOfHundredths(float hundredths);

}  // namespace cantoplex
