#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cantoplex {

// The largest file the page takes into the program's folder. A tune the
// program writes is a few kilobytes; the Editor holds at most 750 notes.
inline constexpr std::size_t LargestUploadBytes = 1024 * 1024;

// What becomes of a file offered to the program's folder from outside the
// program: an upload, a dropped file, a share link.
struct UploadVerdict {
  bool accepted = false;
  std::string name;    // when accepted: its name in the folder, in UTF-8
  std::string reason;  // when refused: one sentence for the person who offered it
  std::string note;    // when accepted under another name than offered: what was done to it
};

// Takes a music file named ".SND" whose every line is blank, a comment or a
// note of two numbers, under the name that typing its name at the prompt
// gives: the blanks at its ends dropped, cut to 8 characters, in capitals.
// A name with a dot in those 8, or a character no typed name could hold (a
// NUL, a control character, one the PC's character set lacks, one DOS
// refuses), is refused with that character named.
UploadVerdict CheckUpload(std::string_view fileName, std::string_view contents);

}  // namespace cantoplex
