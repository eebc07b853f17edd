#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cantoplex {

// A picture as RGB bytes, row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  bool operator==(const RgbImage&) const = default;
};

// A PNG file read back as RGB, for comparing what the program wrote; none
// when the file is missing or not a PNG.
std::optional<RgbImage> ReadPng(const std::string& path);
bool SavePng(const RgbImage& image, const std::string& path);

}  // namespace cantoplex
