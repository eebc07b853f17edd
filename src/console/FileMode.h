#pragma once

namespace cantoplex {

// How a file channel is opened: read field by field, or written line by line.
enum class FileMode { Input, Output };

}  // namespace cantoplex
