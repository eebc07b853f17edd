#pragma once

#include <string>

namespace cantoplex {

// Sounds a music file into a WAV file (mono, 16-bit, 48 000 Hz) exactly as
// Play File sounds it: the same fields, pitches and lengths, the same
// band-limited square, and the two seconds of silence at the end. The name
// is used as given, with the console's matching of names whatever their
// case, and is not cut or completed. The exit status: 0, or 1 with a message
// on standard error.
int RenderMusicFile(const std::string& musicFile, const std::string& wavFile);

}  // namespace cantoplex
