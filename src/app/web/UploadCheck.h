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
};

// Takes a music file whose name the program can be given as it stands (at
// most eight characters, ".SND", none the program refuses) and whose every
// line is blank, a comment or a note of two numbers. The name in the folder
// is in capitals, as the program names the files it makes.
UploadVerdict CheckUpload(std::string_view fileName, std::string_view contents);

}  // namespace cantoplex
