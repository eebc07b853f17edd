#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "midi/ReadFaults.h"

namespace cantoplex {

// A track's events as the MIDI file library reads them without fault, the
// way players read the track: every channel message with its own status
// byte (running status taken on over meta and system exclusive events),
// meta events as they stand, system exclusive events and the system
// messages that belong in no file left out with their time kept, and one
// end-of-track event last. What was read past goes into the faults, under
// the track's number. None when a message cannot be read at all: it runs
// past the chunk's end, a data byte has no status before it, or a number
// takes more than four bytes.
std::optional<std::string> RepairedTrack(std::string_view events, int track, ReadFaults& faults);

}  // namespace cantoplex
