/*
 * Checks the way from a frequency to the pitch the timer really gives, and from there to a MIDI
 * key, a bend and a number of octaves down. The sweep turns each result back into hertz and
 * measures the gap in cents, so it does not depend on how the key was chosen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "midi/MidiPitch.h"

namespace cantoplex {
namespace {

// Positive when the first pitch is higher: 880 against 440 gives 1200, one octave.
double CentsBetween(double aHz, double bHz) { return 1200.0 * std::log2(aHz / bHz); }

// A bend at the centre adds nothing, so key 69 gives 440 Hz; a bend of 0 takes the whole bend
// range away.
double PitchOfKeyAndBend(int key, int bend) {
  const double semitones =
      key + static_cast<double>(bend - midi::BendCentre) * midi::BendRangeSemitones / midi::BendCentre;
  return 440.0 * std::pow(2.0, (semitones - 69) / 12);
}

TEST(MidiPitch, TimerPitchIsTheInputDividedByAWholeDivisor) {
  // 1193180 / 440 is 2711.8, and the divisor drops the fraction.
  EXPECT_DOUBLE_EQ(TimerPitchHz(440), 1193180.0 / 2711);
  EXPECT_DOUBLE_EQ(TimerPitchHz(37), 1193180.0 / 32248);
  EXPECT_DOUBLE_EQ(TimerPitchHz(4186), 1193180.0 / 285);
  // Silences: no frequency, and pitches the synthesizer does not let be
  // heard (19 990 Hz divides to 20 223 Hz), the rest among them.
  for (const int silentHz : {0, 19990, 20000, 32000, 32767}) EXPECT_EQ(TimerPitchHz(silentHz), 0) << silentHz;
  // Divides by 60 to 19 886 Hz, just low enough to be heard.
  EXPECT_GT(TimerPitchHz(19800), 0);
}

TEST(MidiPitch, EveryAudibleFrequencyIsWithinACentOfItsTimerPitch) {
  for (int frequencyHz = 37; frequencyHz < 20000; ++frequencyHz) {
    const double timerHz = TimerPitchHz(frequencyHz);
    if (timerHz == 0) continue;
    const MidiPitch pitch = MidiPitchOf(timerHz);
    ASSERT_GE(pitch.key, 0) << frequencyHz;
    ASSERT_LE(pitch.key, midi::HighestKey) << frequencyHz;
    ASSERT_GE(pitch.bend, 0) << frequencyHz;
    ASSERT_LE(pitch.bend, midi::BendHighest) << frequencyHz;
    // The octaves taken off to reach the key are put back before comparing.
    const double heardHz = PitchOfKeyAndBend(pitch.key, pitch.bend) * std::pow(2.0, pitch.octavesDown);
    ASSERT_LT(std::abs(CentsBetween(heardHz, timerHz)), 1.0) << frequencyHz;
  }
}

TEST(MidiPitch, NearestKeyTakesTheBendAndOnlyPitchesPastTheTopKeyMoveDown) {
  struct Case {
    double pitchHz;
    int key;
    int octavesDown;
  };
  // 14 500 Hz is about two and a half semitones above key 127, so it goes down an octave to 7250
  // Hz, nearest to key 118. 30 000 Hz needs two octaves, to 7500 Hz.
  const Case cases[] = {
      {440.0, 69, 0},     {261.63, 60, 0},   {452.0, 69, 0},  // 46 cents up still bends from A
      {460.0, 70, 0},                                         // 77 cents up is A# bent down
      {12543.85, 127, 0}, {14000.0, 127, 0},                  // bent up from the top key
      {14500.0, 118, 1},  {30000.0, 118, 2},
  };
  for (const Case& c : cases) {
    const MidiPitch pitch = MidiPitchOf(c.pitchHz);
    EXPECT_EQ(pitch.key, c.key) << c.pitchHz;
    EXPECT_EQ(pitch.octavesDown, c.octavesDown) << c.pitchHz;
  }
  EXPECT_EQ(MidiPitchOf(440.0).bend, midi::BendCentre);
}

}  // namespace
}  // namespace cantoplex
