#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantoplex {

// Why the bytes of a file are no MIDI file the program can import, in words
// for the user ("is truncated"), or none when its header is sound and every
// track the header announces is there whole. The events inside the tracks
// are not looked at.
std::optional<std::string> MidiFileProblem(std::string_view bytes);

}  // namespace cantoplex
