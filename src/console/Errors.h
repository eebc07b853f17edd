#pragma once

#include <string_view>

namespace cantoplex {

// The numbered errors the console's operations raise. The program's error
// handler sees only the number; the messages appear in the fatal report.
enum class ErrorNumber : int {
  IllegalFunctionCall = 5,
  SubscriptOutOfRange = 9,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// The fixed message of an error number; "Unprintable error" for a number
// the table does not hold.
std::string_view ErrorMessage(int number);

// Thrown by the console's parts when an operation cannot do its work. The
// console turns it into a call of the program's error handler.
struct ConsoleError {
  int number = 0;
};

[[noreturn]] void Raise(ErrorNumber number);

// Thrown by the console to end the program; caught in main, which returns
// the status. Channels are closed and sound is stopped before it is thrown.
struct ProgramEnd {
  int status = 0;
};

}  // namespace cantoplex
