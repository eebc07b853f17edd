#pragma once

#include "shell/Program.h"

namespace cantoplex {

// The edit table: 17 rows from row 7, the note of topField on the top row,
// each field padded to ten columns between light vertical lines. Leaves the
// cursor at row 7, column 2; draws no marker.
void DrawEditTable(Program& program);

// The movement actions, run by the keypad's cursor keys as events and by the
// digits 8, 2, 4 and 6 of the key loop. Each redraws the whole table.
void PreviousNote(Program& program);
void NextNote(Program& program);
void SelectFrequencyField(Program& program);
void SelectDurationField(Program& program);

inline constexpr int FrequencyMarkerColumn = 11;
inline constexpr int DurationMarkerColumn = 22;

}  // namespace cantoplex
