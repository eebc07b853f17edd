/*
 * Turns one typed key into a recorder action, testing end and rest before the notes.
 */
#include "recorder/NoteKeys.h"

#include "music/Capitals.h"

namespace cantoplex {

RecorderKey RecorderKeyFor(std::string_view typed) {
  static constexpr std::string_view NoteKeys = "Q2W3ER5T6Y7U";  // C, C#, D, ... B
  if (typed.size() != 1) return {};
  const char key = ToCapitals(typed)[0];
  if (key == 'Z') return {RecorderKeyKind::End, 0};
  if (key == 'P') return {RecorderKeyKind::Rest, 0};
  const auto note = NoteKeys.find(key);
  if (note == std::string_view::npos) return {};
  // The index counts semitones above C, so T at 7 is G.
  return {RecorderKeyKind::Note, static_cast<int>(note)};
}

}  // namespace cantoplex
