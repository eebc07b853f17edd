/*
 * Plays a music file from the name prompt to the closing silence. The setup opens the file on a
 * channel that the reader then draws from, and each item is either shown as a comment or sounded
 * as a note until the end item comes. Notes advance the shared note counter, which the status line
 * is redrawn from.
 */
#include "player/PlayMusicFile.h"

#include <string>

#include "music/FileNamePrompt.h"
#include "music/MusicFileReader.h"
#include "music/ToneFrequency.h"
#include "player/PlayerTone.h"
#include "shell/Banner.h"
#include "shell/Colours.h"
#include "shell/StatusLine.h"
#include "shell/StepTag.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {
namespace {

// Opening, reading and closing must all use this same channel.
constexpr int PlayingChannel = 2;
constexpr int LastCommentRow = 22;
constexpr int CommentRowAfterLast = 21;

void SetUpPlaying(Console& console, ProgramState& state) {
  ShowBanner(console);
  ShowStatusLine(console, state);
  state.fileName = AskFileName(console, FileNameForm::Read);
  // The tag lets ErrorHandler recognise this open when the file is missing. It stores the new name
  // in state.fileName, and the lambda captures by reference, so the retried step opens the new
  // name.
  console.RunStep(static_cast<int>(StepTag::OpenPlayFile),
                  [&] { console.OpenFile(state.fileName, PlayingChannel, FileMode::Input); });
  ShowFileName(console, state.fileName);
  console.Locate(screen_layout::FlowRow, screen_layout::TextColumn);
  console.Step([&] { state.currentNote = 1; });
  console.Step([&] { SetDurationHundredths(state, 0); });
  console.Step([&] { state.octave = 0; });
  console.PrintText("Playing...", true);
}

// Comments fill the rows from 9 down; past row 22 they alternate between
// rows 21 and 22.
void ShowComment(Console& console, const std::string& comment) {
  int row = console.CursorRow() + 1;
  // A cursor on row 22 gives 23, which wraps to 21; from 21 the next comment goes to 22.
  if (row > LastCommentRow) row = CommentRowAfterLast;
  console.Locate(row, 2);
  console.SetColor(colour::DarkGrey, colour::LightGrey);
  console.PrintText(comment, true);
  // Puts the cursor back on the comment's own row, since the next row is counted from the cursor.
  console.Locate(row, 2);
  console.SetColor(colour::Blue, colour::LightGrey);
}

void PlayNote(Console& console, ProgramState& state, const MusicItem& note) {
  const PlayerTone tone = ToneOfNote(note.field, note.durationField);
  console.Tone(tone.frequencyHz, tone.lengthTicks);
  console.Step([&] { ++state.currentNote; });
  ShowStatusLine(console, state);
}

}  // namespace

void PlayMusicFile(Console& console, ProgramState& state) {
  SetUpPlaying(console, state);
  MusicFileReader reader(console, PlayingChannel, MusicReaderKind::Player);
  for (MusicItem item = reader.Next(); item.kind != MusicItemKind::End; item = reader.Next()) {
    if (item.kind == MusicItemKind::Comment) {
      ShowComment(console, item.field);
    } else {
      PlayNote(console, state, item);
    }
  }
  console.CloseFile(PlayingChannel);
  console.Locate(8, 2);
  console.PrintText("File Completed", true);
  // 36 ticks at 18.2 a second are about two seconds of rest.
  console.Tone(RestFrequencyHz, SilenceAfterPlayingTicks);
}

}  // namespace cantoplex
