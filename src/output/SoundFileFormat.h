#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantoplex {

// The kinds of sound file the program writes, chosen by the file's extension.
enum class SoundFileFormat {
  Wav,   // .wav: 16-bit PCM
  Flac,  // .flac: lossless, the same samples as the WAV
  Ogg,   // .ogg: Ogg Vorbis
  Opus,  // .opus: Opus in Ogg
  Mp3,   // .mp3: MPEG layer III
};

// The format named by the path's extension, whatever its case; none for an
// extension the program does not write.
std::optional<SoundFileFormat> SoundFileFormatOf(std::string_view path);

// The extensions of SoundFileFormatOf, as ".wav, .flac, .ogg, .opus, .mp3".
std::string SoundFileExtensions();

}  // namespace cantoplex
