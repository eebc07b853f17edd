/*
 * One table serves both the lookup and the list shown to the user, so the two cannot disagree. Its
 * keys must be lower case with the dot, as LowerCaseExtension returns them.
 */
#include "output/SoundFileFormat.h"

#include <array>
#include <utility>

#include "output/FileExtension.h"

namespace cantoplex {
namespace {

constexpr std::array<std::pair<std::string_view, SoundFileFormat>, 5> Extensions = {{
    {".wav", SoundFileFormat::Wav},
    {".flac", SoundFileFormat::Flac},
    {".ogg", SoundFileFormat::Ogg},
    {".opus", SoundFileFormat::Opus},
    {".mp3", SoundFileFormat::Mp3},
}};

}  // namespace

std::optional<SoundFileFormat> SoundFileFormatOf(std::string_view path) {
  const std::string extension = LowerCaseExtension(path);
  for (const auto& [known, format] : Extensions) {
    if (extension == known) return format;
  }
  // A path without an extension gives an empty string, which matches no row and ends here too.
  return std::nullopt;
}

std::string SoundFileExtensions() {
  std::string list;
  for (const auto& [extension, format] : Extensions) {
    if (!list.empty()) list += ", ";
    list += extension;
  }
  return list;
}

}  // namespace cantoplex
