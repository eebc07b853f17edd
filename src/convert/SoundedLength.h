#pragma once

#include <cstdint>

namespace cantoplex {

// The timer periods Play File sounds for a duration field of so many
// hundredths of a second: the field's clock ticks as the Player counts
// them, turned into timer periods by Tone's rules.
int SoundedPeriods(int hundredths);

// The same length in seconds, and a number of timer periods in seconds.
double SoundedSeconds(int hundredths);
double SecondsOfPeriods(std::int64_t periods);

// The duration, at least `fewest` hundredths, whose sounded length is the
// nearest to the given one; of two equally near, the shorter. Past the
// longest tone Play File can sound, the fewest hundredths that sound it.
int NearestHundredths(double seconds, int fewest);

// The fewest hundredths that sound the longest tone Play File can.
int LongestToneHundredths();

}  // namespace cantoplex
