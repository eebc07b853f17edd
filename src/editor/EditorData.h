#pragma once

#include <array>
#include <string>

namespace cantoplex {

inline constexpr int EditFieldCount = 1500;
inline constexpr int EditNoteCapacity = EditFieldCount / 2;
// The loaded file stays open on this channel until the save closes it.
inline constexpr int EditLoadChannel = 1;

// The Editor's note texts, kept exactly as read or typed: note k has its
// frequency text in field 2k - 1 and its duration text in field 2k, fields
// numbered from 1. One buffer for the whole run; every entry into the Editor
// empties it first.
struct EditBuffer {
  std::array<std::string, EditFieldCount> fields;

  std::string& Field(int number) { return fields[static_cast<std::size_t>(number - 1)]; }
  const std::string& Field(int number) const { return fields[static_cast<std::size_t>(number - 1)]; }
  void Clear() { fields.fill({}); }
};

// Which field of the top note Enter changes; the marker shows it.
enum class EditField { Frequency, Duration };

// The Editor's working values.
struct EditorState {
  int storedCount = 0;  // fields filled by the load: twice the notes loaded
  int topField = 1;     // frequency field of the note on the table's top row; odd
  EditField selected = EditField::Frequency;
};

// Everything the Editor keeps between its steps; it lives for the whole run.
struct EditorData {
  EditBuffer buffer;
  EditorState state;
};

}  // namespace cantoplex
