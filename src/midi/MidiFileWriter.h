#pragma once

#include <string>

#include "console/FileSystem.h"
#include "midi/MidiTune.h"

namespace cantoplex {

// Writes a tune as a Standard MIDI File of one track: a square-wave lead
// (General MIDI program 81) on channel 1, its bend range set to the one
// MidiPitch assumes, one pulse to the millisecond. The file is written whole
// or not at all (console/WholeFile). An empty string, or why it failed, in
// one line naming the file.
std::string WriteMidiFile(const std::string& path, const MidiTune& tune, FileSystem& fileSystem = SystemFileSystem());

}  // namespace cantoplex
