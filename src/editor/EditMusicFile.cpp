#include "editor/EditMusicFile.h"

#include <string>

#include "editor/EditKeys.h"
#include "editor/EditOperations.h"
#include "editor/EditTable.h"
#include "music/FileNamePrompt.h"
#include "music/MusicFileReader.h"
#include "shell/Banner.h"
#include "shell/StepTag.h"

namespace cantoplex {
namespace {

constexpr char HeaderSeparator = '\xB3';

// Reads the file's notes into the buffer as texts. False when the file holds
// more notes than the buffer: the Editor then refuses the file rather than
// load part of it and later save it short.
bool LoadNotes(Program& program) {
  MusicFileReader reader(program.console, EditLoadChannel, MusicReaderKind::Editor);
  int stored = 0;
  for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
    if (item.kind != MusicItemKind::Note) continue;
    if (stored + 2 > EditFieldCount) return false;
    program.editBuffer.Field(stored + 1) = std::move(item.text);
    program.editBuffer.Field(stored + 2) = std::move(item.duration);
    stored += 2;
  }
  program.editor.storedCount = stored;
  return true;
}

void RefuseLongFile(Program& program) {
  Console& console = program.console;
  console.CloseFile(EditLoadChannel);
  ReleaseEditKeys(program);
  program.editBuffer.Clear();
  program.editor.storedCount = 0;
  console.Locate(7, 2);
  console.PrintText("The file has more than " + std::to_string(EditNoteCapacity) +
                        " notes: too many to edit. It is left unchanged.",
                    true);
  console.Locate(8, 2);
  console.PrintText("Press a key to return to the menu.", true);
  while (console.ReadKey().empty()) {
  }
}

void RunEditScreen(Program& program) {
  Console& console = program.console;
  console.Locate(6, 2);
  console.PrintText(std::string("Frequency ") + HeaderSeparator + "Duration  " + HeaderSeparator + "Note #", true);
  console.SetColor(1, 7);
  program.editor.topField = 1;
  DrawEditTable(program);
  for (;;) {
    const std::string key = console.ReadKey();
    if (key == "\r") EditSelectedField(program);
    else if (key == "P" || key == "p") PlayCurrentNote(program);
    else if (key == "S" || key == "s") break;
    else if (key == "4") SelectFrequencyField(program);
    else if (key == "8") PreviousNote(program);
    else if (key == "2") NextNote(program);
    else if (key == "6") SelectDurationField(program);
  }
  SaveEditedFile(program);
}

}  // namespace

void EditMusicFile(Program& program) {
  Console& console = program.console;
  ProgramState& state = program.state;
  ShowBanner(program);
  state.editFileName = AskFileName(console, FileNameForm::Edit);
  console.RunStep(static_cast<int>(StepTag::OpenEditFile),
                  [&] { console.OpenFile(state.editFileName, EditLoadChannel, FileMode::Input); });
  program.editBuffer.Clear();
  TakeEditKeys(program);
  ShowBanner(program);
  program.editor.storedCount = 0;
  program.editor.markerColumn = FrequencyMarkerColumn;
  if (!LoadNotes(program)) {
    RefuseLongFile(program);
    return;
  }
  RunEditScreen(program);
}

}  // namespace cantoplex
