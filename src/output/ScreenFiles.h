#pragma once

#include <string>

#include "console/FileSystem.h"

namespace cantoplex {

class Screen;

// The screen as a 640x350 RGB PNG, and as 25 lines of UTF-8 text with
// trailing blanks cut, each written whole or not at all. False, with a
// message, when the file cannot be written.
bool WriteScreenPng(const Screen& screen, const std::string& path, std::string& error,
                    FileSystem& fileSystem = SystemFileSystem());
bool WriteScreenText(const Screen& screen, const std::string& path, std::string& error,
                     FileSystem& fileSystem = SystemFileSystem());

}  // namespace cantoplex
