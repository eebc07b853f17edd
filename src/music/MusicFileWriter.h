#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/Console.h"

namespace cantoplex {

inline constexpr int MusicHeaderLineCount = 7;

// The seven comment lines every music file begins with; the last names the
// file in capitals, extension included ("; File:SONG.SND").
std::array<std::string, MusicHeaderLineCount> MusicHeaderLines(std::string_view fileName);

// Writes the header lines on an output channel, each ended by CR LF.
void WriteMusicHeader(Console& console, int channel, std::string_view fileName);

// A data line: the two texts with ", " between them and nothing else added
// or removed. Create File's duration text has its own leading blank, so its
// lines read "262,  20"; the editor's read "262, 20". Both read back alike.
std::string FormatNoteLine(std::string_view frequencyText, std::string_view durationText);

}  // namespace cantoplex
