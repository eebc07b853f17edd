#pragma once

#include "console/Errors.h"
#include "console/FileSystem.h"

namespace cantoplex {

// What a missing entry means where the failure happened: the file asked for
// (error 53) or a folder on the way to it (error 76).
enum class MissingEntry { File, Folder };

// The error number of a failure of the system.
ErrorNumber FileErrorNumber(SystemError error, MissingEntry missing = MissingEntry::Folder);

[[noreturn]] void RaiseFileError(SystemError error, MissingEntry missing = MissingEntry::Folder);

}  // namespace cantoplex
