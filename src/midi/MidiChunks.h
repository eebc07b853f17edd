#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantoplex {

// The chunks of a MIDI file as its header announces them.
struct MidiChunks {
  // Why the bytes are no MIDI file the program can import, in words for
  // the user ("is truncated"); the rest is then not filled in.
  std::optional<std::string> problem;
  int format = 0;
  std::uint16_t division = 0;
  std::vector<std::string_view> tracks;  // the events of each track chunk, in file order
  std::vector<std::string> otherChunks;  // the types of the chunks of other kinds passed over
};

// Reads the header and finds every track it announces, passing over chunks
// of other kinds as the standard tells readers to. The events inside the
// tracks are not looked at.
MidiChunks ChunksOf(std::string_view bytes);

// A MIDI file of the given tracks, each chunk holding the events given.
std::string MidiFileOf(int format, std::uint16_t division, const std::vector<std::string>& tracks);

// Appends a number as a MIDI file writes times and lengths: seven bits to a
// byte, the highest first, every byte but the last with its top bit set.
// Numbers up to 0x0FFFFFFF, which four bytes hold.
void PutVariableLength(std::string& bytes, std::uint32_t value);

}  // namespace cantoplex
