#include "editor/EditOperations.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "editor/EditKeys.h"
#include "editor/EditTable.h"
#include "editor/NumericValue.h"
#include "music/MusicFileWriter.h"
#include "music/ToneFrequency.h"
#include "shell/ScreenLayout.h"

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

// The field is chosen once, at the start: a movement key pressed while the
// line is typed moves the table, but the text goes where Enter was pressed.
void EditSelectedField(Console& console, EditorData& editor) {
  const EditorState& state = editor.state;
  console.Locate(screen_layout::FlowRow, screen_layout::TextColumn);
  const int field =
      console.Step([&] { return state.selected == EditField::Duration ? state.topField + 1 : state.topField; });
  const int row = console.CursorRow();
  console.Step([&] { console.Locate(row, MarkerColumn(state.selected) - 9); });
  const std::string typed = console.PromptInput("");
  console.Step([&] { editor.buffer.Field(field) = typed; });
  console.Step([&] { console.Locate(row, MarkerColumn(state.selected) - 9); });
}

void PlayCurrentNote(Console& console, const EditorData& editor) {
  const int field = console.Step([&] { return editor.state.topField; });
  const double frequency = NumericValue(editor.buffer.Field(field));
  const double length = NumericValue(editor.buffer.Field(field + 1));
  console.Tone(ToneFrequency(frequency), AsSingle(length));
}

void SaveEditedFile(Console& console, const EditorData& editor, const std::string& name) {
  console.CloseFile(EditLoadChannel);
  const int channel = console.FreeChannel();
  // F10 or Ctrl-Break in the middle of the save must not leave the file cut
  // short: until the close, the old file stays as it was.
  console.OpenFileWholeOrNothing(name, channel);
  WriteMusicHeader(console, channel, name);
  int n = 1;
  do {
    console.WriteLine(channel, FormatNoteLine(editor.buffer.Field(n), editor.buffer.Field(n + 1)));
    n += 2;
  } while (n < editor.state.storedCount);
  console.CloseFile(channel);
  ReleaseEditKeys(console);
}

}  // namespace cantoplex
