#include "output/PngWriter.h"

#include <png.h>

#include <cstring>
#include <limits>

namespace cantoplex {

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb, std::string& error) {
  const bool fits = width > 0 && height > 0 && width <= std::numeric_limits<png_int_32>::max() / 3 &&
                    rgb.size() == 3 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!fits) {
    error = path + ": the pixels do not make a " + std::to_string(width) + "x" + std::to_string(height) + " RGB image";
    return false;
  }
  // The simplified interface keeps libpng's error jumps inside libpng, so no
  // jump crosses a C++ frame.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const png_int_32 rowBytes = 3 * width;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), rowBytes, nullptr) == 0) {
    error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

}  // namespace cantoplex
