#pragma once

#include <string_view>

namespace cantoplex {

// The extension of every music file, as the program completes a typed name.
inline constexpr std::string_view MusicExtension = ".SND";

// Whether a line reads as a line of a music file: blank, a comment (";..."),
// or a note of two numbers with a comma between them, as the program writes
// it or a person types it ("262,  20", "1E+03, 5"). The line's end is not
// part of it.
bool IsMusicLine(std::string_view line);

// The number of the first line of a text that is not a music file's line,
// counted from 1; 0 when every line is one. Lines end in CR LF or LF.
int FirstLineNotOfMusic(std::string_view text);

}  // namespace cantoplex
