#include "editor/EditTable.h"

#include <string>

namespace cantoplex {
namespace {

constexpr int FirstTableRow = 7;
constexpr int TableRows = 17;
constexpr std::size_t FieldColumns = 10;
constexpr char Separator = '\xB3';  // the light vertical line of the PC character set

// A field in its ten columns. The table has no room for more, so a longer
// text shows its first ten characters; the buffer keeps it whole.
std::string Cell(const std::string& field) {
  std::string cell = field.substr(0, FieldColumns);
  cell.resize(FieldColumns, ' ');
  cell += Separator;
  return cell;
}

const std::string& FieldOrEmpty(const EditBuffer& buffer, int number) {
  static const std::string Empty;
  return number >= 1 && number <= EditFieldCount ? buffer.Field(number) : Empty;
}

void DrawMarker(Program& program, int column) {
  Console& console = program.console;
  program.editor.markerColumn = column;
  DrawEditTable(program);
  console.Locate(console.CursorRow(), column);
  console.PrintText("-", true);
}

}  // namespace

void DrawEditTable(Program& program) {
  Console& console = program.console;
  const int firstNote = (program.editor.topField + 1) / 2;
  for (int row = FirstTableRow; row < FirstTableRow + TableRows; ++row) {
    const int note = firstNote + (row - FirstTableRow);
    console.Locate(row, 2);
    console.PrintText(Cell(FieldOrEmpty(program.editBuffer, 2 * note - 1)), false);
    console.PrintText(Cell(FieldOrEmpty(program.editBuffer, 2 * note)), false);
    console.PrintNumber(static_cast<std::int32_t>(note), true);
  }
  console.Locate(FirstTableRow, 2);
}

void PreviousNote(Program& program) {
  EditorState& editor = program.editor;
  editor.topField -= 2;
  if (editor.topField < 1) editor.topField = 1;
  DrawEditTable(program);
}

void NextNote(Program& program) {
  EditorState& editor = program.editor;
  editor.topField += 2;
  if (editor.topField > editor.storedCount) editor.topField -= 2;
  DrawEditTable(program);
}

void SelectFrequencyField(Program& program) { DrawMarker(program, FrequencyMarkerColumn); }

void SelectDurationField(Program& program) { DrawMarker(program, DurationMarkerColumn); }

}  // namespace cantoplex
