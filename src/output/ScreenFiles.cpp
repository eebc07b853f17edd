#include "output/ScreenFiles.h"

#include <fstream>
#include <vector>

#include "console/Screen.h"
#include "output/PngWriter.h"

namespace cantoplex {

bool WriteScreenText(const Screen& screen, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << screen.TextDump();
  out.close();
  if (!out) error = "cannot write the screen text " + path;
  return static_cast<bool>(out);
}

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Screen::Width) * Screen::Height * 3);
  screen.RenderRgb(rgb.data());
  return WritePng(path, Screen::Width, Screen::Height, rgb, error);
}

}  // namespace cantoplex
