#pragma once

#include <string>
#include <vector>

namespace cantoplex {

// The title of the box that tells of an end because of an error.
inline constexpr char EndingBoxTitle[] = "Cantoplex ended with an error";

// A program started from a desktop menu has no standard error anyone sees:
// an end because of an error (status 1) is also told in a message box, which
// waits until it is closed (a click on its button, Enter or Esc). Nothing is
// shown for any other end, or where no box can be shown.
void ShowEndingBox(int status, const std::vector<std::string>& told);

// The box's text: the lines told, without the program's name before each.
std::string EndingBoxText(const std::vector<std::string>& told);

}  // namespace cantoplex
