#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/Console.h"
#include "console/FileSystem.h"
#include "console/Host.h"
#include "music/MusicFileReader.h"

namespace cantoplex {

// Where a music file named on the command line lies: its folder, in which
// names are matched whatever their case, and its name within it.
struct MusicFilePlace {
  std::string folder;
  std::string name;
};

MusicFilePlace PlaceOf(const std::string& musicFile);

struct PassOptions {
  // Sound every note as Play File does; without it the pass only reads.
  bool soundNotes = true;
  // End with the silence Play File keeps after the last note.
  bool closingSilence = true;
  // Called when an error stops the pass, before the program's end tells
  // the host to complete its outputs.
  std::function<void()> onFailure;
};

// Reads a music file as Play File does, on the host's clock: every comment
// and note goes to onItem (a note after it has been sounded). The error
// that stopped the pass, or none.
std::optional<ErrorNumber> RunMusicFilePass(const MusicFilePlace& place, Host& host, const PassOptions& options,
                                            FileSystem& fileSystem,
                                            const std::function<void(const MusicItem&)>& onItem);

// The one line, on standard error, for a pass stopped by an error: which
// note could not be sounded, or why the file could not be read. Returns the
// status, 1.
int ReportPassFailure(const std::string& musicFile, long notesSounded, ErrorNumber error);

}  // namespace cantoplex
