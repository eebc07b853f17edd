#pragma once

#include <string>

#include "console/FileSystem.h"

namespace cantoplex {

// Writes what Play File sounds for a music file as a MIDI file: every tone
// heard as one note at the nearest key with a bend onto the timer's pitch,
// silences as no note, the comments as text events where they stand between
// the notes, every moment the nearest millisecond of the exact one. Play
// File's closing silence is left out. The exit status: 0, or 1 with a
// message on standard error and no file left behind.
int RenderMidi(const std::string& musicFile, const std::string& midiFile, FileSystem& fileSystem = SystemFileSystem());

}  // namespace cantoplex
