#include "hosts/window/EndingBox.h"

#include <SDL.h>

#include <string_view>

namespace cantoplex {

std::string EndingBoxText(const std::vector<std::string>& told) {
  constexpr std::string_view Prefix = "cantoplex: ";
  std::string text;
  for (const std::string& line : told) {
    if (!text.empty()) text += "\n";
    text += std::string_view(line).starts_with(Prefix) ? line.substr(Prefix.size()) : line;
  }
  return text.empty() ? "The program ended because of an error." : text;
}

void ShowEndingBox(int status, const std::vector<std::string>& told) {
  if (status != 1) return;
  // SDL shows a box without its video started; it fails quietly when the
  // display has gone, and standard error has said it already.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, EndingBoxTitle, EndingBoxText(told).c_str(), nullptr);
}

}  // namespace cantoplex
