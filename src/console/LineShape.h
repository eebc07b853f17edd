#pragma once

namespace cantoplex {

// What DrawLine draws between its two corners: the line itself, or the
// box they span, filled.
enum class LineShape { Line, FilledBox };

}  // namespace cantoplex
