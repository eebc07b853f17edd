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
// text shows its first ten characters; the buffer keeps it whole.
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
  editor.state.selected = field;
  DrawEditTable(console, editor);
  console.Locate(console.CursorRow(), MarkerColumn(field));
  console.PrintText("-", true);
}

}  // namespace

int MarkerColumn(EditField field) {
  return field == EditField::Duration ? DurationMarkerColumn : FrequencyMarkerColumn;
}

void DrawEditTable(Console& console, const EditorData& editor) {
  const int firstNote = (editor.state.topField + 1) / 2;
  for (int row = FirstTableRow; row < FirstTableRow + TableRows; ++row) {
    const int note = firstNote + (row - FirstTableRow);
    console.Locate(row, 2);
    console.PrintText(Cell(FieldOrEmpty(editor.buffer, 2 * note - 1)), false);
    console.PrintText(Cell(FieldOrEmpty(editor.buffer, 2 * note)), false);
    console.PrintNumber(static_cast<std::int32_t>(note), true);
  }
  console.Locate(FirstTableRow, 2);
}

void PreviousNote(Console& console, EditorData& editor) {
  EditorState& state = editor.state;
  state.topField -= 2;
  if (state.topField < 1) state.topField = 1;
  DrawEditTable(console, editor);
}

void NextNote(Console& console, EditorData& editor) {
  EditorState& state = editor.state;
  state.topField += 2;
  if (state.topField > state.storedCount) state.topField -= 2;
  DrawEditTable(console, editor);
}

void SelectFrequencyField(Console& console, EditorData& editor) { DrawMarker(console, editor, EditField::Frequency); }

void SelectDurationField(Console& console, EditorData& editor) { DrawMarker(console, editor, EditField::Duration); }

}  // namespace cantoplex
