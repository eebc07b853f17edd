/*
 * Reads and writes PNG files as unpadded RGB bytes through libpng's simplified API.
 */
#include "support/PngFile.h"

#include <png.h>

namespace cantoplex {

std::optional<RgbImage> ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Set before the buffer is sized, since PNG_IMAGE_SIZE and the decoding both follow it: 2 x 2
  // pixels take 12 bytes whatever the file's colour type.
  image.format = PNG_FORMAT_RGB;
  RgbImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) return std::nullopt;
  return result;
}

bool SavePng(const RgbImage& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // Row stride 0 means rows without padding, so rgb must hold width x height x 3 bytes.
  return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

}  // namespace cantoplex
