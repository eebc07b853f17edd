/*
 * Makes the text of a music file: the comment lines at its head and the note lines below them.
 * Only WriteMusicHeader touches the channel, which must already be open for output; the other two
 * just build strings.
 */
#include "music/MusicFileWriter.h"

#include "music/Capitals.h"
#include "shell/ProgramText.h"

namespace cantoplex {

std::array<std::string, MusicHeaderLineCount> MusicHeaderLines(std::string_view fileName) {
  // Lines 1 and 3 are one sentence broken over the bare ";" between them.
  return {
      "; This file was created with the", ";", "; " + ToCapitals(ProgramTitle),  "; By:" + std::string(MakerName),
      "; " + std::string(RightsNotice),   ";", "; File:" + ToCapitals(fileName),
  };
}

void WriteMusicHeader(Console& console, int channel, std::string_view fileName) {
  // The lines go out in array order, so the file's name comes last.
  for (const std::string& line : MusicHeaderLines(fileName)) console.WriteLine(channel, line);
}

std::string FormatNoteLine(std::string_view frequencyText, std::string_view durationText) {
  std::string line(frequencyText);
  line += ", ";
  line += durationText;
  return line;
}

}  // namespace cantoplex
