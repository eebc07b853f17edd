#pragma once

#include "console/Console.h"
#include "editor/EditorData.h"

namespace cantoplex {

// The light vertical line of the PC character set, between the table's
// columns and in its header.
inline constexpr char ColumnSeparator = '\xB3';

// The edit table: 17 rows from row 7, the note of topField on the top row,
// each field padded to ten columns between light vertical lines. Leaves the
// cursor at row 7, column 2; draws no marker.
void DrawEditTable(Console& console, const EditorData& editor);

// The movement actions, run by the keypad's cursor keys as events and by the
// digits 8, 2, 4 and 6 of the key loop. Each redraws the whole table.
void PreviousNote(Console& console, EditorData& editor);
void NextNote(Console& console, EditorData& editor);
void SelectFrequencyField(Console& console, EditorData& editor);
void SelectDurationField(Console& console, EditorData& editor);

// The screen column of the marker for a field; the typed line of Enter
// starts nine columns before it.
int MarkerColumn(EditField field);

}  // namespace cantoplex
