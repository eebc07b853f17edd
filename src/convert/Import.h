#pragma once

#include <optional>
#include <string>

#include "console/FileSystem.h"

namespace cantoplex {

// Turns the melody of a MIDI file into a music file that reads as if Create
// File had recorded it: the header lines with the music file's name, then
// one line per note or rest (ImportedLines), written as Create File writes
// (an old file kept as NAME.BAK, a read-only one refused). The name is the
// one Play File opens when the given name is typed: cut to 8.3 and in
// capitals, said in one line when it differs. Without a track, every track
// counts together, but of a file of independent sequences (format 2), whose
// tracks are tunes of their own, only the first; the percussion channel
// (10) holds no pitches and is left out. Warnings (what the reading passed
// over, the sequence chosen, notes moved by octaves, more notes than Edit
// File holds) go to standard error. The exit status: 0, or 1 with one line on standard
// error, no file made and an old one left as it was.
int ImportMidiFile(const std::string& midiFile, const std::string& musicFile, std::optional<int> track,
                   FileSystem& fileSystem = SystemFileSystem());

}  // namespace cantoplex
