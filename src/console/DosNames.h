#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Errors.h"
#include "console/FileSystem.h"

namespace cantoplex {

// The checks a name passes before any folder is looked at: error 52 for an
// empty name, 64 for a forbidden character or a colon anywhere but after a
// leading drive letter. A part with nothing before its dot (".SND") is a
// name like any other.
std::optional<ErrorNumber> CheckDosName(std::string_view name);

// One part of a DOS name cut the way DOS cuts it and in capitals: at most
// eight characters before the first dot and three after it
// ("verylongname.sndx" gives "VERYLONG.SND").
std::string CutToDosName(std::string_view part);

// The name of the backup kept of a file: the same folder and name with the
// extension BAK ("MUSIC\\tune.snd" gives "MUSIC\\TUNE.BAK").
std::string BackupDosName(std::string_view name);

struct HostName {
  std::string path;     // the host path, UTF-8
  bool exists = false;  // an entry of that name was found
};

// The host path of a checked DOS name. The start folder is the root of the
// only drive: a drive letter and a leading separator both name it, and ".."
// cannot climb above it. Each part matches an existing entry whatever the
// case of its letters; a part that matches none is a new name in capitals.
// PC characters above 127 become their UTF-8 form. Raises 76 for a missing
// or climbed-out-of folder, and the mapped error when a folder cannot be
// listed, and 64 for a part that cuts to nothing ("...").
HostName ResolveDosName(FileSystem& fileSystem, const std::string& startFolder, std::string_view name);

}  // namespace cantoplex
