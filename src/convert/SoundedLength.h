#pragma once

namespace cantoplex {

// The length Play File sounds for a duration field of so many hundredths of
// a second, in seconds: the field's clock ticks as the Player counts them,
// turned into timer periods by Tone's rules.
double SoundedSeconds(int hundredths);

// The duration, at least `fewest` hundredths, whose sounded length is the
// nearest to the given one; of two equally near, the shorter. Past the
// longest tone Play File can sound, the fewest hundredths that sound it.
int NearestHundredths(double seconds, int fewest);

// The fewest hundredths that sound the longest tone Play File can.
int LongestToneHundredths();

}  // namespace cantoplex
