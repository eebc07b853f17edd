#include "convert/MidiRender.h"

#include <climits>
#include <cmath>
#include <iostream>

#include "convert/HeardTones.h"
#include "midi/MidiFileWriter.h"
#include "midi/MidiPitch.h"
#include "convert/MusicFilePass.h"
#include "console/Clock.h"
#include "convert/OfflineHost.h"

namespace cantoplex {
namespace {

// The file counts time in pulses of one millisecond, in 32 bits.
constexpr std::int64_t LongestTuneMs = INT_MAX;

// Each moment is rounded on its own from the exact time, so the error
// never grows past half a millisecond however long the tune.
std::int64_t NearestMs(double samples) { return std::llround(samples * 1000.0 / SampleRateHz); }

struct TuneWithMoves {
  MidiTune tune;
  int notesMoved = 0;
};

TuneWithMoves TuneOf(const std::vector<HeardTone>& tones) {
  TuneWithMoves result;
  for (const HeardTone& tone : tones) {
    const std::int64_t startMs = NearestMs(tone.startSamples);
    const std::int64_t endMs = NearestMs(tone.endSamples);
    result.tune.endMs = std::max(result.tune.endMs, endMs);
    const double pitchHz = TimerPitchHz(tone.frequencyHz);
    if (pitchHz == 0 || endMs <= startMs) continue;
    const MidiPitch pitch = MidiPitchOf(pitchHz);
    if (pitch.octavesDown > 0) ++result.notesMoved;
    result.tune.notes.push_back({startMs, endMs, pitch.key, pitch.bend});
  }
  return result;
}

}  // namespace

int RenderMidi(const std::string& musicFile, const std::string& midiFile, FileSystem& fileSystem) {
  OfflineHost clock;
  HeardTones heard(clock);
  std::vector<MidiTune::Text> texts;
  long notes = 0;
  PassOptions playing;
  playing.closingSilence = false;
  const auto failure = RunMusicFilePass(PlaceOf(musicFile), heard, playing, fileSystem, [&](const MusicItem& item) {
    if (item.kind == MusicItemKind::Note) ++notes;
    // A comment stands before the note that follows it, which begins where
    // the tones so far end.
    if (item.kind == MusicItemKind::Comment) texts.push_back({NearestMs(heard.QuietAtSamples()), item.field});
  });
  if (failure) return ReportPassFailure(musicFile, notes, *failure);

  TuneWithMoves made = TuneOf(heard.Tones());
  made.tune.texts = std::move(texts);
  if (made.tune.endMs > LongestTuneMs) {
    std::cerr << "cantoplex: " << musicFile << ": the tune is too long for a MIDI file\n";
    return 1;
  }
  if (const std::string error = WriteMidiFile(midiFile, made.tune, fileSystem); !error.empty()) {
    std::cerr << "cantoplex: " << error << "\n";
    return 1;
  }
  if (made.notesMoved > 0) {
    std::cerr << "cantoplex: " << musicFile
              << ": notes above the highest MIDI note, written octaves lower: " << made.notesMoved << "\n";
  }
  return 0;
}

}  // namespace cantoplex
