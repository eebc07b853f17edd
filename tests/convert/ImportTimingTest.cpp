#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "convert/MidoTunes.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

constexpr double PeriodMs = 2048.0 * 1000.0 / 1193180.0;
constexpr double SampleMs = 1000.0 / 48000;
constexpr int RestHz = 32000;

// A hundredth more or less moves a short note by 6 timer periods (10.3 ms),
// so no choice of lengths can put every onset closer than half of that to
// its moment; the import puts every one within it, however long the tune.
constexpr double HalfStepMs = 3 * PeriodMs;

// The notes of a MIDI file as mido times them, start and end in ms.
struct MidiNote {
  double startMs = 0;
  double endMs = 0;
};

const std::string MidoNotes = R"(
held = {}
for message in mido.MidiFile(name):
    now += message.time
    if message.type == 'note_on' and message.velocity > 0:
        held[message.note] = now
    elif message.type in ('note_on', 'note_off'):
        print('%.6f %.6f' % (held.pop(message.note) * 1000, now * 1000))
)";

std::vector<MidiNote> NotesOf(const std::string& listing) {
  std::vector<MidiNote> notes;
  std::istringstream lines(listing);
  for (MidiNote note; lines >> note.startMs >> note.endMs;) notes.push_back(note);
  return notes;
}

struct TimedTune {
  const char* name;
  const char* events;  // Python making the list `events` and the end tick `end`
};

// Tick lengths that no whole number of hundredths sounds: each note on its
// own would be rounded up or down by up to 5 ms.
const TimedTune Tunes[] = {
    // 2 000 notes without a gap, about five minutes.
    {"legato", R"(
lengths = [97, 131, 173, 59, 211, 83, 149, 67]
events, end = [], 0
for i in range(2000):
    key = 55 + i * 7 % 24
    events += [on(end, key), off(end + lengths[i % 8], key)]
    end += lengths[i % 8]
)"},
    // Notes of 0.3 s, which 29 hundredths sound 1.3 ms short, each released
    // at the tick the next is pressed, the release written last.
    {"short", R"(
events, end = [], 0
for i in range(40):
    events.append(on(end, 60 + i % 2))
    if i > 0:
        events.append(off(end, 61 - i % 2))
    end += 240
events.append(off(end, 61))
)"},
    // Gaps of 20 to 67 ticks (25 to 84 ms) between notes of odd lengths.
    {"gaps", R"(
events, at = [], 0
for i in range(300):
    length = 77 + i % 13
    events += [on(at, 64 + i % 5), off(at + length, 64 + i % 5)]
    end = at + length
    at = end + 20 + i * 11 % 48
)"},
};

// Each tune imported and played: the tones that sound begin and end within
// half a step of the notes' moments, and a rest sounds in each gap of the
// MIDI file and nowhere else.
TEST(ImportTiming, EveryNoteSoundsWithinHalfAStepOfItsMomentAndRestsOnlyInGaps) {
  for (const TimedTune& tune : Tunes) {
    SCOPED_TRACE(tune.name);
    TempFolder folder;
    const std::string name = std::string(tune.name) + ".mid";
    ASSERT_EQ(RunPython(folder, MidoPrelude + tune.events + "track(f, events, end)\nf.save('" + name + "')\n"), "");
    const std::vector<MidiNote> notes =
        NotesOf(RunPython(folder, "import mido\nname, now = '" + name + "', 0\n" + MidoNotes));
    ASSERT_FALSE(notes.empty());
    const Import run(folder, name + " TUNE.SND");
    ASSERT_EQ(run.status, 0) << run.errors;

    const double tuneMs = notes.back().endMs;
    const ProgramRun play({{"TUNE.SND", folder.Bytes("TUNE.SND")}},
                          "type 2\nkey Enter\ntype tune\nkey Enter\nwait " + std::to_string(tuneMs / 1000 + 5) + "\n");
    std::vector<LoggedTone> tones;
    for (const LoggedTone& tone : ParseToneLog(play.tones)) {
      if (!tone.stop) tones.push_back(tone);
    }
    ASSERT_FALSE(tones.empty());
    tones.pop_back();  // the silence Play File keeps after the last note

    // The tones follow one another without a break: each begins where the
    // periods of those before it end.
    const double zeroMs = tones.front().startSeconds * 1000;
    long periods = 0;
    double largestErrorMs = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      ASSERT_LT(next, tones.size()) << "note " << i;
      const LoggedTone& tone = tones[next++];
      ASSERT_NE(tone.frequencyHz, RestHz) << "a rest before note " << i;
      const double startMs = periods * PeriodMs;
      EXPECT_NEAR(tone.startSeconds * 1000 - zeroMs, startMs, SampleMs) << "note " << i;
      periods += tone.periods;
      const double endMs = periods * PeriodMs;
      largestErrorMs =
          std::max({largestErrorMs, std::abs(startMs - notes[i].startMs), std::abs(endMs - notes[i].endMs)});
      const bool gap = i + 1 < notes.size() && notes[i + 1].startMs > notes[i].endMs;
      if (gap) {
        ASSERT_LT(next, tones.size()) << "note " << i;
        EXPECT_EQ(tones[next].frequencyHz, RestHz) << "no rest after note " << i;
        periods += tones[next++].periods;
      }
    }
    EXPECT_EQ(next, tones.size());
    EXPECT_LE(largestErrorMs, HalfStepMs) << "the largest error: " << largestErrorMs << " ms";
  }
}

}  // namespace
}  // namespace cantoplex
