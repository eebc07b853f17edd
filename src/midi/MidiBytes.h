#pragma once

namespace cantoplex::midi {

// The status bytes of the channel messages the program writes and reads,
// for channel 1; the low four bits carry the channel.
inline constexpr int NoteOff = 0x80;
inline constexpr int NoteOn = 0x90;
inline constexpr int ControlChange = 0xB0;
inline constexpr int ProgramChange = 0xC0;
inline constexpr int PitchBend = 0xE0;
inline constexpr int ChannelBits = 0x0F;

inline constexpr int HighestKey = 127;

// Pitch bend as the program's MIDI files set it up: 14 bits around a
// centre, the whole range spanning this many semitones either way.
inline constexpr int BendCentre = 8192;
inline constexpr int BendHighest = 16383;
inline constexpr int BendRangeSemitones = 2;
inline constexpr int TextEvent = 0x01;  // the meta event of free text

}  // namespace cantoplex::midi
