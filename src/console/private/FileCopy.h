#pragma once

#include <string>

#include "console/FileSystem.h"
#include "console/DosNames.h"

namespace cantoplex {

// Copies the file at `from` to `to`, whole or not at all: the copy goes to
// a new file beside `to` and takes its place once it is on the disk, with
// the rights of `from`. Raises the file's error on a failure, leaving `to`
// as it was.
void CopyWholeOrNothing(FileSystem& fileSystem, const std::string& from, const HostName& to);

}  // namespace cantoplex
