#pragma once

#include <string_view>

namespace cantoplex {

enum class RecorderKeyKind { None, Note, Rest, End };

struct RecorderKey {
  RecorderKeyKind kind = RecorderKeyKind::None;
  int note = 0;  // 0 (C) to 11 (B) for a note
};

// What a key typed in Create File does. The two top rows of the keyboard are
// one piano octave: Q W E R T Y U the white keys C to B, 2 3 5 6 7 the black
// keys between them. P is a rest and Z ends the recording; letters count in
// either case, and a two-character key (one without a character) is nothing.
RecorderKey RecorderKeyFor(std::string_view typed);

}  // namespace cantoplex
