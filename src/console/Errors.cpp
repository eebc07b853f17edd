/*
 * Gives the numbered errors their message texts and throws them as ConsoleError, the exception
 * that the console's guard catches.
 */
#include "console/Errors.h"

#include <array>
#include <utility>

namespace cantoplex {

// The text returned points at string literals, so it stays valid for the whole run.
std::string_view ErrorMessage(ErrorNumber number) {
  using enum ErrorNumber;
  static constexpr std::array<std::pair<ErrorNumber, std::string_view>, 18> Messages{{
      {IllegalFunctionCall, "Illegal function call"},
      {SubscriptOutOfRange, "Subscript out of range"},
      {NoResume, "No RESUME"},
      {ResumeWithoutError, "RESUME without error"},
      {BadFileNameOrNumber, "Bad file name or number"},
      {FileNotFound, "File not found"},
      {BadFileMode, "Bad file mode"},
      {FileAlreadyOpen, "File already open"},
      {DeviceIoError, "Device I/O error"},
      {DiskFull, "Disk full"},
      {InputPastEndOfFile, "Input past end of file"},
      {BadFileName, "Bad file name"},
      {TooManyFiles, "Too many files"},
      {PermissionDenied, "Permission denied"},
      {DiskNotReady, "Disk not ready"},
      {DiskMediaError, "Disk-media error"},
      {PathFileAccessError, "Path/File access error"},
      {PathNotFound, "Path not found"},
  }};
  for (const auto& [n, text] : Messages) {
    if (n == number) return text;
  }
  // Reached by a number cast to ErrorNumber that has no row in the table.
  return "Unprintable error";
}

// Leaves systemError at 0, so an error that has an errno behind it must be thrown with that field
// filled in by other means.
void Raise(ErrorNumber number) { throw ConsoleError{number}; }

}  // namespace cantoplex
