#include "editor/EditOperations.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "editor/EditKeys.h"
#include "editor/EditTable.h"
#include "editor/NumericValue.h"
#include "music/MusicFileWriter.h"
#include "music/ToneFrequency.h"

namespace cantoplex {
namespace {

// A double far outside single precision becomes an infinite length, which
// Tone refuses, instead of an undefined conversion.
float AsSingle(double value) {
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

}  // namespace

void EditSelectedField(Program& program) {
  Console& console = program.console;
  const EditorState& editor = program.editor;
  console.Locate(7, 2);
  const int field = editor.markerColumn == DurationMarkerColumn ? editor.topField + 1 : editor.topField;
  const int row = console.CursorRow();
  console.Locate(row, editor.markerColumn - 9);
  const std::string typed = console.PromptInput("");
  program.editBuffer.Field(field) = typed;
  console.Locate(row, editor.markerColumn - 9);
}

void PlayCurrentNote(Program& program) {
  const int field = program.editor.topField;
  const double frequency = NumericValue(program.editBuffer.Field(field));
  const double length = NumericValue(program.editBuffer.Field(field + 1));
  program.console.Tone(ToneFrequency(frequency), AsSingle(length));
}

void SaveEditedFile(Program& program) {
  Console& console = program.console;
  const std::string& name = program.state.editFileName;
  console.CloseFile(EditLoadChannel);
  const int channel = console.FreeChannel();
  // F10 or Ctrl-Break in the middle of the save must not leave the file cut
  // short: until the close, the old file stays as it was.
  console.OpenFileWholeOrNothing(name, channel);
  WriteMusicHeader(console, channel, name);
  int n = 1;
  do {
    console.WriteLine(channel, FormatNoteLine(program.editBuffer.Field(n), program.editBuffer.Field(n + 1)));
    n += 2;
  } while (n < program.editor.storedCount);
  console.CloseFile(channel);
  ReleaseEditKeys(program);
}

}  // namespace cantoplex
