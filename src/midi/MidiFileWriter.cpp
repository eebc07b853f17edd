#include "midi/MidiFileWriter.h"

#include <smf.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "midi/LibsmfMessages.h"
#include "midi/MidiChunks.h"
#include "midi/MidiBytes.h"
#include "midi/MidiPitch.h"
#include "console/WholeFile.h"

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
  const int setUp[][2] = {{101, 0}, {100, 0}, {6, midi::BendRangeSemitones}, {38, 0}, {101, 127}, {100, 127}};
  for (const auto& [controller, value] : setUp) {
    smf_track_add_event_pulses(track, Bytes(midi::ControlChange, controller, value), 0);
  }
}

std::vector<Event> TuneEvents(const MidiTune& tune) {
  std::vector<Event> events;
  int bend = midi::BendCentre;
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

// The bytes of the file: each track's events after their times since the
// one before. The library keeps the events in order with those times; the
// bytes are laid down here so that they reach the disk through the
// whole-file path like every file the program writes.
std::string FileBytes(const smf_t& smf) {
  std::vector<std::string> tracks;
  for (int number = 1; number <= smf.number_of_tracks; ++number) {
    smf_track_t* track = smf_get_track_by_number(&smf, number);
    std::string& events = tracks.emplace_back();
    for (int index = 1; index <= track->number_of_events; ++index) {
      const smf_event_t* event = smf_track_get_event_by_number(track, index);
      PutVariableLength(events, static_cast<std::uint32_t>(event->delta_time_pulses));
      events.append(reinterpret_cast<const char*>(event->midi_buffer),
                    static_cast<std::size_t>(event->midi_buffer_length));
    }
  }
  return MidiFileOf(smf.format, static_cast<std::uint16_t>(smf.ppqn), tracks);
}

}  // namespace

std::string WriteMidiFile(const std::string& path, const MidiTune& tune, FileSystem& fileSystem) {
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
  return WriteWholeFile(fileSystem, path, FileBytes(*smf));
}

}  // namespace cantoplex
