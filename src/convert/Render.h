#pragma once

#include <string>
#include <string_view>

#include "console/FileSystem.h"

namespace cantoplex {

struct RenderOptions {
  // Leave out the silence Play File keeps after the last note.
  bool trim = false;
};

// Sounds a music file into a sound file (mono, 48 000 Hz) exactly as Play
// File sounds it: the same fields, pitches and lengths, the same band-limited
// square and, unless trimmed, the two seconds of silence at the end. The
// output's extension chooses the format: a sound file of SoundFileFormatOf,
// or a MIDI file (.mid). The music file's name is used as given, with the
// console's matching of names whatever their case, and is not cut or
// completed. The output is written whole or not at all, and replaces an old
// file of its name without keeping it. The exit status: 0, or 1 with a
// message on standard error and no output file left behind (an old one
// stays as it was).
int RenderMusicFile(const std::string& musicFile, const std::string& outputFile, const RenderOptions& options = {},
                    FileSystem& fileSystem = SystemFileSystem());

// Whether render writes a file of this name, and the extensions it knows,
// for the command line's message.
bool RenderableName(std::string_view outputFile);
std::string RenderExtensions();

}  // namespace cantoplex
