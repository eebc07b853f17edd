/*
 * Declares one function that takes RGB bytes and their dimensions for a PNG file.
 */
#pragma once
#include <cstdint>
#include <string>
namespace cantoplex {
bool WritePngRgb(const std::string& path, int width, int height, const std::uint8_t* rgb, std::string& error);
}
