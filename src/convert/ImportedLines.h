#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "convert/Melody.h"
#include "music/NoteTable.h"

namespace cantoplex {

struct ImportedLines {
  std::vector<std::string> lines;  // the data lines, as Create File writes them
  int notesMoved = 0;              // notes taken by octaves into the table's reach
};

// The data lines of a melody ending at endUs. Each note takes the note
// table's frequency of its key, a key out of reach (below the lowest note
// Tone can sound, above the table's highest) moved by whole octaves into
// it, and the duration whose sounded length is the nearest to the note's.
// A gap becomes a rest, as long as brings the next note as near its moment
// as it can, so errors of the notes before never add up. A note or rest
// longer than Play File's longest tone goes on in further lines.
ImportedLines MusicLinesOf(const std::vector<HeldNote>& melody, std::int64_t endUs, const NoteTable& table);

}  // namespace cantoplex
