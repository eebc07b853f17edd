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

namespace cantoplex {
namespace {

constexpr int RecordingChannel = 1;

void SetUpRecording(Program& program) {
  Console& console = program.console;
  ShowBanner(program);
  ShowStatusLine(program);
  program.state.fileName = AskFileName(console, FileNameForm::Write);
  console.OpenFile(program.state.fileName, RecordingChannel, FileMode::Output);
  console.Locate(6, 2);
  console.PrintText(std::string(71, ' '), true);
  console.Locate(6, 2);
  console.PrintText("File:", false);
  console.PrintText(program.state.fileName, true);
  WriteMusicHeader(console, RecordingChannel, program.state.fileName);
  console.Locate(7, 2);
  console.PrintText("Awaiting input:", true);
}

// Sounds the note of a key and records it: the line is made first, the tone
// queued, the counter shown, and only then is the line written, so a tone
// that cannot be sounded never reaches the file.
void RecordNote(Program& program, const RecorderKey& key) {
  const std::string durationText = DurationText(program);
  const int octave = program.state.octave;
  const bool rest = key.kind == RecorderKeyKind::Rest;
  const std::string frequencyText =
      rest ? std::to_string(RestFrequencyHz) : NoteFrequencyText(program.noteTable, key.note, octave);
  const std::string line = FormatNoteLine(frequencyText, durationText);
  const float frequency = rest ? RestFrequencyHz : NoteFrequency(program.noteTable, key.note, octave);
  program.console.Tone(static_cast<int>(std::nearbyint(frequency)), DurationTicks(program.state));
  ++program.state.currentNote;
  ShowStatusLine(program);
  program.console.WriteLine(RecordingChannel, line);
}

}  // namespace

void RecordNotes(Program& program) {
  SetUpRecording(program);
  for (;;) {
    const std::string typed = program.console.ReadKey();
    if (typed.empty()) continue;
    const RecorderKey key = RecorderKeyFor(typed);
    if (key.kind == RecorderKeyKind::End) break;
    if (key.kind == RecorderKeyKind::None) continue;
    RecordNote(program, key);
  }
  program.console.CloseFile(RecordingChannel);
}

}  // namespace cantoplex
