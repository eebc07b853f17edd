#include "output/PngWriter.h"

#include <png.h>

#include <cstring>
#include <limits>

#include "console/WholeFile.h"

namespace cantoplex {
namespace {

constexpr int BytesPerPixel = 3;

// The simplified interface keeps libpng's error jumps inside libpng, so no
// jump crosses a C++ frame. Empty, with the reason, when libpng fails.
std::string EncodePng(int width, int height, std::span<const std::uint8_t> rgb, std::string& reason) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const png_int_32 rowBytes = BytesPerPixel * width;
  // Room for the largest PNG the image can make, so that it is encoded once.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), rowBytes, nullptr) == 0) {
    reason = image.message;
    png_image_free(&image);
    return {};
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgb, std::string& error,
              FileSystem& fileSystem) {
  const bool fits = width > 0 && height > 0 && width <= std::numeric_limits<png_int_32>::max() / BytesPerPixel &&
                    rgb.size() == BytesPerPixel * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!fits) {
    error = path + ": the pixels do not make a " + std::to_string(width) + "x" + std::to_string(height) + " RGB image";
    return false;
  }
  std::string reason;
  const std::string bytes = EncodePng(width, height, rgb, reason);
  if (bytes.empty()) {
    error = path + ": " + reason;
    return false;
  }
  error = WriteWholeFile(fileSystem, path, bytes);
  return error.empty();
}

}  // namespace cantoplex
