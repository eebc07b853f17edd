#include "editor/EditTable.h"

#include <string>

namespace cantoplex {
namespace {

constexpr int FirstTableRow = 7;
constexpr int TableRows = 17;
constexpr std::size_t FieldColumns = 10;
constexpr int FrequencyMarkerColumn = 11;
constexpr int DurationMarkerColumn = 22;

// A field in its ten columns. The table has no room for more, so a longer
// text shows its first ten characters; the buffer keeps it whole. The
// field's characters are drawn as glyphs, so that a control code read from
// the file (a form feed, a cursor move) shows as its character instead of
// clearing the screen or moving the columns.
std::string Cell(const std::string& field) {
  std::string cell = field.substr(0, FieldColumns);
  cell.resize(FieldColumns, ' ');
  cell += ColumnSeparator;
  return cell;
}

const std::string& FieldOrEmpty(const EditBuffer& buffer, int number) {
  static const std::string Empty;
  return number >= 1 && number <= EditFieldCount ? buffer.Field(number) : Empty;
}

void DrawMarker(Console& console, EditorData& editor, EditField field) {
  console.Step([&] { editor.state.selected = field; });
  DrawEditTable(console, editor);
  const int row = console.CursorRow();
  console.Locate(row, MarkerColumn(field));
  console.PrintText("-", true);
}

// The note a table row shows, from the top note as it stands at this step.
int NoteOnRow(const EditorState& state, int row) { return (state.topField + 1) / 2 + (row - FirstTableRow); }

}  // namespace

int MarkerColumn(EditField field) {
  return field == EditField::Duration ? DurationMarkerColumn : FrequencyMarkerColumn;
}

// A movement key pressed meanwhile moves the table between two of its
// steps; every later row is then drawn from the new top note, so the table
// always ends up showing the notes the top note is.
void DrawEditTable(Console& console, const EditorData& editor) {
  const EditorState& state = editor.state;
  for (int row = FirstTableRow; row < FirstTableRow + TableRows; ++row) {
    console.Locate(row, 2);
    console.Step([&] { console.PrintGlyphs(Cell(FieldOrEmpty(editor.buffer, 2 * NoteOnRow(state, row) - 1)), false); });
    console.Step([&] { console.PrintGlyphs(Cell(FieldOrEmpty(editor.buffer, 2 * NoteOnRow(state, row))), false); });
    console.Step([&] { console.PrintNumber(static_cast<std::int32_t>(NoteOnRow(state, row)), true); });
  }
  console.Locate(FirstTableRow, 2);
}

void PreviousNote(Console& console, EditorData& editor) {
  EditorState& state = editor.state;
  console.Step([&] { state.topField -= 2; });
  console.Step([&] {
    if (state.topField < 1) state.topField = 1;
  });
  DrawEditTable(console, editor);
}

void NextNote(Console& console, EditorData& editor) {
  EditorState& state = editor.state;
  console.Step([&] { state.topField += 2; });
  console.Step([&] {
    if (state.topField > state.storedCount) state.topField -= 2;
  });
  DrawEditTable(console, editor);
}

void SelectFrequencyField(Console& console, EditorData& editor) { DrawMarker(console, editor, EditField::Frequency); }

void SelectDurationField(Console& console, EditorData& editor) { DrawMarker(console, editor, EditField::Duration); }

}  // namespace cantoplex
