#include "console/Errors.h"

#include <array>
#include <utility>

namespace cantoplex {

std::string_view ErrorMessage(int number) {
  static constexpr std::array<std::pair<int, std::string_view>, 18> Messages{{
      {5, "Illegal function call"},
      {9, "Subscript out of range"},
      {19, "No RESUME"},
      {20, "RESUME without error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {75, "Path/File access error"},
      {76, "Path not found"},
  }};
  for (const auto& [n, text] : Messages) {
    if (n == number) return text;
  }
  return "Unprintable error";
}

void Raise(ErrorNumber number) { throw ConsoleError{static_cast<int>(number)}; }

}  // namespace cantoplex
