#pragma once

#include <string_view>

namespace cantoplex {

// How a file channel is opened: read field by field, or written line by line.
enum class FileMode { Input, Output };

// How every line a channel writes ends: a carriage return and a line feed.
inline constexpr std::string_view LineEnd = "\r\n";

}  // namespace cantoplex
