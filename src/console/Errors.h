#pragma once

#include <string_view>

namespace cantoplex {

// The numbered errors the console's operations raise. The program's error
// handler sees the number; the messages appear in the fatal report.
enum class ErrorNumber : int {
  IllegalFunctionCall = 5,
  SubscriptOutOfRange = 9,
  NoResume = 19,            // an error handler returned instead of ending or retrying
  ResumeWithoutError = 20,  // a retry asked for outside an error handler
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

constexpr int NumberOf(ErrorNumber number) { return static_cast<int>(number); }

// The fixed message of an error; "Unprintable error" for a number the table
// does not hold.
std::string_view ErrorMessage(ErrorNumber number);

// Thrown by the console's parts when an operation cannot do its work. The
// console turns it into a call of the program's error handler.
struct ConsoleError {
  ErrorNumber number = ErrorNumber::IllegalFunctionCall;
  // For a failure of the system's files, the errno behind the number (or
  // NotAPlainFile), which says more outside the program than the number.
  int systemError = 0;
};

[[noreturn]] void Raise(ErrorNumber number);

}  // namespace cantoplex
