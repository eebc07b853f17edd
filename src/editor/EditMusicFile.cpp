/*
 * Takes a music file from the name prompt through loading and editing to saving. Each note is held
 * as two neighbouring texts in the editor's buffer, and the stored count later decides how many
 * are written back. The load channel stays open while the table is in use: saving closes it, and
 * so does refusing a file that does not fit. The cursor keys are taken before the load and
 * released on both of these ways out.
 */
#include "editor/EditMusicFile.h"

#include <string>

#include "editor/EditKeys.h"
#include "editor/EditOperations.h"
#include "editor/EditTable.h"
#include "music/FileNamePrompt.h"
#include "music/MusicFileReader.h"
#include "shell/Banner.h"
#include "shell/Colours.h"
#include "shell/StepTag.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {
namespace {

// Reads the file's notes into the buffer as texts. False when the file holds
// more notes than the buffer: the Editor then refuses the file rather than
// load part of it and later save it short.
bool LoadNotes(Console& console, EditorData& editor) {
  MusicFileReader reader(console, EditLoadChannel, MusicReaderKind::Editor);
  int stored = 0;
  for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
    if (item.kind != MusicItemKind::Note) continue;
    // Fields are numbered from 1 and a note needs two: with 4 stored, the next goes to fields 5
    // and 6. Checking before the write keeps both inside the buffer.
    if (stored + 2 > EditFieldCount) return false;
    editor.buffer.Field(stored + 1) = std::move(item.field);
    editor.buffer.Field(stored + 2) = std::move(item.durationField);
    stored += 2;
  }
  // The count is still 0 during the load, so a NextNote run meanwhile takes back its own step.
  editor.state.storedCount = stored;
  return true;
}

void RefuseLongFile(Console& console, EditorData& editor) {
  console.CloseFile(EditLoadChannel);
  // Released before the wait below, so that a cursor key cannot draw the table over the message.
  ReleaseEditKeys(console);
  editor.buffer.Clear();
  editor.state.storedCount = 0;
  console.Locate(screen_layout::FlowRow, screen_layout::TextColumn);
  console.PrintText(
      "The file has more than " + std::to_string(EditNoteCapacity) + " notes: too many to edit. It is left unchanged.",
      true);
  console.Locate(8, 2);
  console.PrintText("Press a key to return to the menu.", true);
  while (console.ReadKey().empty()) {
  }
}

void RunEditScreen(Console& console, EditorData& editor, const std::string& name) {
  console.Locate(screen_layout::QuestionRow, screen_layout::TextColumn);
  console.PrintText(std::string("Frequency ") + ColumnSeparator + "Duration  " + ColumnSeparator + "Note #", true);
  console.SetColor(colour::Blue, colour::LightGrey);
  // The top note is known by its frequency field, hence an odd number: 1 for the first note, 3 for
  // the second.
  console.Step([&] { editor.state.topField = 1; });
  DrawEditTable(console, editor);
  for (;;) {
    const std::string key = console.ReadKey();
    if (key == "\r")
      EditSelectedField(console, editor);
    else if (key == "P" || key == "p")
      PlayCurrentNote(console, editor);
    else if (key == "S" || key == "s")
      break;
    else if (key == "4")
      SelectFrequencyField(console, editor);
    else if (key == "8")
      PreviousNote(console, editor);
    else if (key == "2")
      NextNote(console, editor);
    else if (key == "6")
      SelectDurationField(console, editor);
  }
  SaveEditedFile(console, editor, name);
}

}  // namespace

void EditMusicFile(Console& console, ProgramState& state, EditorData& editor) {
  ShowBanner(console);
  state.editFileName = AskFileName(console, FileNameForm::Edit);
  console.RunStep(static_cast<int>(StepTag::OpenEditFile),
                  [&] { console.OpenFile(state.editFileName, EditLoadChannel, FileMode::Input); });
  editor.buffer.Clear();
  TakeEditKeys(console, editor);
  ShowBanner(console);
  editor.state.storedCount = 0;
  editor.state.selected = EditField::Frequency;
  if (!LoadNotes(console, editor)) {
    RefuseLongFile(console, editor);
    return;
  }
  RunEditScreen(console, editor, state.editFileName);
}

}  // namespace cantoplex
