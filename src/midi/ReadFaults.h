#pragma once

#include <set>
#include <string>
#include <vector>

namespace cantoplex {

// What a MIDI file held that a strict reader stops at and the program read
// past, as players do.
struct ReadFaults {
  std::vector<std::string> unknownChunks;  // the types of chunks of other kinds than the header and tracks
  std::set<int> systemBytes;               // status bytes of system messages, which belong in no file
  bool runningStatusCarried = false;       // over a meta or system exclusive event
  std::vector<int> tracksWithoutEnd;       // tracks whose end-of-track event is missing
  std::vector<int> tracksGoingOnAfterEnd;  // tracks with bytes after their end-of-track event

  bool Any() const;
};

// The faults in words, for one line after the file's name: "read past what
// players pass over: skipped a chunk of unknown type "XFIH"; ...".
std::string ReadFaultsText(const ReadFaults& faults);

}  // namespace cantoplex
