/*
 * Turns a screen into file contents and hands them to the whole-file and PNG writers, whose error
 * text decides or explains the result.
 */
#include "output/ScreenFiles.h"

#include <vector>

#include "console/Screen.h"
#include "console/WholeFile.h"
#include "output/PngWriter.h"

namespace cantoplex {

bool WriteScreenText(const Screen& screen, const std::string& path, std::string& error, FileSystem& fileSystem) {
  error = WriteWholeFile(fileSystem, path, screen.TextDump());
  return error.empty();
}

bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error, FileSystem& fileSystem) {
  // Three bytes a pixel, 640 x 350 x 3 = 672000 in all; WritePng refuses any other size.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(Screen::Width) * Screen::Height * 3);
  screen.RenderRgb(rgb.data());
  return WritePng(path, Screen::Width, Screen::Height, rgb, error, fileSystem);
}

}  // namespace cantoplex
