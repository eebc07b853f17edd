#pragma once

namespace cantoplex {

// Where every screen writes below the banner, at the same column: the
// question row (a file name asked for, "Initializing...", the Editor's
// column heads) and the row under it, where a flow's first line of its own
// begins ("Awaiting input:", "Bad File Name", the comments of Play File,
// the Editor's table and its typed text).
namespace screen_layout {
inline constexpr int QuestionRow = 6;
inline constexpr int FlowRow = 7;
inline constexpr int TextColumn = 2;
}  // namespace screen_layout

}  // namespace cantoplex
