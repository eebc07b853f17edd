#pragma once

#include <string>

#include "console/Console.h"

namespace cantoplex {

// The two readers of music files differ only in what they take as the
// frequency field of a note.
enum class MusicReaderKind {
  Player,  // a field starting with ";" is a comment; every other is a note
  Editor,  // only a field starting with 1 to 9 is a note; the rest is skipped
};

enum class MusicItemKind {
  End,      // the file has no more notes or comments to give
  Comment,  // Player only: field is the comment, ";" included
  Note,     // field is the frequency field, durationField the one after it
  Skipped,  // Editor only: field is the one that was passed over
};

// Fields as read, never turned into numbers here.
struct MusicItem {
  MusicItemKind kind = MusicItemKind::End;
  std::string field;
  std::string durationField;
};

// Divides an open music file into comments and notes, field by field, with
// the console's ReadField: pairs are made by position only, so a line of
// one or three fields shifts every later pair. A field that stands alone at
// the very end of the file, with no duration that could follow it, is read
// and dropped. Both readers use this, so the two agree on every file.
class MusicFileReader {
 public:
  MusicFileReader(Console& console, int channel, MusicReaderKind kind)
      : console_(console), channel_(channel), kind_(kind) {}

  // The next item; End from then on once the file is used up.
  MusicItem Next();

 private:
  bool IsFrequencyField(const std::string& field) const;

  Console& console_;
  int channel_;
  MusicReaderKind kind_;
};

}  // namespace cantoplex
