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
inline constexpr int TextEvent = 0x01;  // the meta event of free text

}  // namespace cantoplex::midi
