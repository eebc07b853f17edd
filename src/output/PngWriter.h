#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "console/FileSystem.h"

namespace cantoplex {

// Writes an 8-bit RGB image, rows top to bottom, three bytes a pixel, to a
// PNG file, whole or not at all. Returns false with the reason in error when
// the image does not fit its size or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb, std::string& error,
              FileSystem& fileSystem = SystemFileSystem());

}  // namespace cantoplex
