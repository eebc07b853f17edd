#include "midi/MidiFileWriter.h"

#include <smf.h>

#include <algorithm>
#include <memory>

#include "midi/LibsmfMessages.h"
#include "midi/MidiBytes.h"
#include "midi/MidiPitch.h"
#include "output/ReplacementFile.h"

namespace cantoplex {
namespace {

// 500 pulses to a quarter note of 500 000 microseconds: a pulse is 1 ms.
constexpr int PulsesPerQuarter = 500;
constexpr int MicrosecondsPerQuarter = 500000;
constexpr int SquareLeadProgram = 80;  // General MIDI's program 81, counted from 0
constexpr int Velocity = 100;
constexpr int ReleaseVelocity = 64;

struct SmfDeleter {
  void operator()(smf_t* smf) const { smf_delete(smf); }
};

// At one moment a note ends before the text, the bend and the next note
// that follow it, so a bend never reaches the note it does not belong to.
enum class Order { NoteOff, Text, Bend, NoteOn };

struct Event {
  std::int64_t atMs = 0;
  Order order = Order::NoteOff;
  smf_event_t* event = nullptr;
};

smf_event_t* Bytes(int status, int first, int second) { return smf_event_new_from_bytes(status, first, second); }

// Program, then the bend range as registered parameter 0 (data entry of
// semitones and cents), then the parameter number set to none again.
void AddSetUp(smf_track_t* track) {
  const unsigned char tempo[] = {0xFF,
                                 0x51,
                                 0x03,
                                 MicrosecondsPerQuarter >> 16,
                                 (MicrosecondsPerQuarter >> 8) & 0xFF,
                                 MicrosecondsPerQuarter & 0xFF};
  smf_track_add_event_pulses(track, smf_event_new_from_pointer(const_cast<unsigned char*>(tempo), sizeof tempo), 0);
  smf_track_add_event_pulses(track, Bytes(midi::ProgramChange, SquareLeadProgram, -1), 0);
  const int setUp[][2] = {{101, 0}, {100, 0}, {6, BendRangeSemitones}, {38, 0}, {101, 127}, {100, 127}};
  for (const auto& [controller, value] : setUp) {
    smf_track_add_event_pulses(track, Bytes(midi::ControlChange, controller, value), 0);
  }
}

std::vector<Event> TuneEvents(const MidiTune& tune) {
  std::vector<Event> events;
  int bend = BendCentre;
  for (const MidiTune::Note& note : tune.notes) {
    if (note.bend != bend) {
      events.push_back({note.startMs, Order::Bend, Bytes(midi::PitchBend, note.bend & 0x7F, note.bend >> 7)});
      bend = note.bend;
    }
    events.push_back({note.startMs, Order::NoteOn, Bytes(midi::NoteOn, note.key, Velocity)});
    events.push_back({note.endMs, Order::NoteOff, Bytes(midi::NoteOff, note.key, ReleaseVelocity)});
  }
  for (const MidiTune::Text& text : tune.texts) {
    events.push_back({text.atMs, Order::Text, smf_event_new_textual(midi::TextEvent, text.text.c_str())});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.atMs != b.atMs ? a.atMs < b.atMs : a.order < b.order;
  });
  return events;
}

}  // namespace

std::string WriteMidiFile(const std::string& path, const MidiTune& tune) {
  const LibsmfMessages quiet;
  const std::unique_ptr<smf_t, SmfDeleter> smf(smf_new());
  if (!smf || smf_set_ppqn(smf.get(), PulsesPerQuarter) != 0 || smf_set_format(smf.get(), 0) != 0) {
    return path + ": the MIDI file cannot be made";
  }
  smf_track_t* track = smf_track_new();
  smf_add_track(smf.get(), track);
  AddSetUp(track);
  std::int64_t lastMs = 0;
  for (const Event& event : TuneEvents(tune)) {
    smf_track_add_event_pulses(track, event.event, static_cast<int>(event.atMs));
    lastMs = event.atMs;
  }
  if (smf_track_add_eot_pulses(track, static_cast<int>(std::max(lastMs, tune.endMs))) != 0) {
    return path + ": the MIDI file cannot be made";
  }
  ReplacementFile file;
  if (!file.Create(path)) return file.Error();
  // The library opens the file by its name; it is the hidden one, made above.
  if (smf_save(smf.get(), file.HiddenPath().c_str()) != 0) {
    file.Abandon();
    return path + ": the MIDI file cannot be written";
  }
  if (!file.Commit()) return file.Error();
  return {};
}

}  // namespace cantoplex
