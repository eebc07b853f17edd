#pragma once

namespace cantoplex {

// The rules of Tone for a length in clock ticks of 1/18.2 s: it is turned
// into units of 1/22 tick, and a tone of u units lasts u + u div 2 timer
// periods.
namespace tone_rules {
inline constexpr float UnitsPerTick = 22.0f;
inline constexpr int LongestUnits = 65535;
inline constexpr int LongestPeriods = 65535;
// A length that rounds to more ticks than this is refused.
inline constexpr float LongestTicks = 65535.0f;
// The pitches the speaker accepts; 0 sounds as silence.
inline constexpr int LowestPitchHz = 37;
inline constexpr int HighestPitchHz = 32767;

// Refused before any wait: negative, not a number, or too long.
bool LengthRefused(float lengthTicks);
// The length in units, rounded to the nearest (ties to even), at most
// LongestUnits. 0 means the call does nothing at all.
int LengthUnits(float lengthTicks);
int UnitsToPeriods(int units);
bool PitchAccepted(int frequencyHz);
}  // namespace tone_rules

}  // namespace cantoplex
