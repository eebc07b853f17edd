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
// it. A gap becomes a rest. Each line's duration is the one that ends it
// nearest the moment its note or gap ends, counting what the lines before
// it sound, so every note begins within half a hundredth's step of its
// moment however long the tune, and a note that follows another without a
// gap follows it without a rest. A note or rest longer than Play File's
// longest tone goes on in further lines.
ImportedLines MusicLinesOf(const std::vector<HeldNote>& melody, std::int64_t endUs, const NoteTable& table);

}  // namespace cantoplex
