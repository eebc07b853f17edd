#include "recorder/RecordNotes.h"

#include <cmath>
#include <optional>
#include <string>

#include "music/FileNamePrompt.h"
#include "music/MusicFileWriter.h"
#include "music/ToneFrequency.h"
#include "recorder/NoteKeys.h"
#include "shell/Banner.h"
#include "shell/StatusLine.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {
namespace {

constexpr int RecordingChannel = 1;

void SetUpRecording(Console& console, ProgramState& state) {
  ShowBanner(console);
  ShowStatusLine(console, state);
  state.fileName = AskFileName(console, FileNameForm::Write);
  console.OpenFile(state.fileName, RecordingChannel, FileMode::Output);
  ShowFileName(console, state.fileName);
  WriteMusicHeader(console, RecordingChannel, state.fileName);
  console.Locate(screen_layout::FlowRow, screen_layout::TextColumn);
  console.PrintText("Awaiting input:", true);
}

std::string FrequencyText(const NoteTable& noteTable, const RecorderKey& key, int octave) {
  if (key.kind == RecorderKeyKind::Rest) return std::to_string(RestFrequencyHz);
  return NoteFrequencyText(noteTable, key.note, octave);
}

int FrequencyHz(const NoteTable& noteTable, const RecorderKey& key, int octave) {
  if (key.kind == RecorderKeyKind::Rest) return RestFrequencyHz;
  return static_cast<int>(std::nearbyint(NoteFrequency(noteTable, key.note, octave)));
}

// Sounds the note of a key and records it: the line is made first, the tone
// queued, the counter shown, and only then is the line written, so a tone
// that cannot be sounded never reaches the file. Octave and duration are
// read at each step, as the function keys have left them there.
void RecordNote(Console& console, ProgramState& state, const NoteTable& noteTable, const RecorderKey& key) {
  const std::string durationText = DurationText(console, state);
  const std::string line =
      console.Step([&] { return FormatNoteLine(FrequencyText(noteTable, key, state.octave), durationText); });
  console.Step([&] { console.Tone(FrequencyHz(noteTable, key, state.octave), DurationTicks(state)); });
  console.Step([&] { ++state.currentNote; });
  ShowStatusLine(console, state);
  console.WriteLine(RecordingChannel, line);
}

}  // namespace

void RecordNotes(Console& console, ProgramState& state, const NoteTable& noteTable) {
  SetUpRecording(console, state);
  for (;;) {
    const std::string typed = console.ReadKey();
    if (typed.empty()) continue;
    const RecorderKey key = RecorderKeyFor(typed);
    if (key.kind == RecorderKeyKind::End) break;
    if (key.kind == RecorderKeyKind::None) continue;
    RecordNote(console, state, noteTable, key);
  }
  console.CloseFile(RecordingChannel);
}

}  // namespace cantoplex
