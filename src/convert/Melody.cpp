/*
 * Pairs key presses with releases into notes, which may overlap, then reduces them to a single
 * line that follows the highest key held. The second step sorts the notes' edges itself, so the
 * notes may come in any order. Silence shows in the line only as a gap.
 */
#include "convert/Melody.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <tuple>

namespace cantoplex {
namespace {

constexpr int KeyCount = 128;

// A key's press or release at a moment; releases sort first, so a key
// released and pressed again at one moment is two notes.
struct Change {
  std::int64_t atUs = 0;
  bool pressed = false;
  int key = 0;
  bool operator<(const Change& other) const {
    return std::tie(atUs, pressed, key) < std::tie(other.atUs, other.pressed, other.key);
  }
};

void AddNote(std::vector<HeldNote>& notes, std::int64_t startUs, std::int64_t endUs, int key) {
  // A press and release at one moment leave no note.
  if (endUs > startUs) notes.push_back({startUs, endUs, key});
}

}  // namespace

std::vector<HeldNote> HeldNotes(const MidiFileContents& contents) {
  std::vector<HeldNote> notes;
  std::map<std::tuple<int, int, int>, std::deque<std::int64_t>> held;
  for (const MidiKeyEvent& event : contents.keys) {
    std::deque<std::int64_t>& presses = held[{event.track, event.channel, event.key}];
    if (event.pressed) {
      presses.push_back(event.atUs);
    } else if (!presses.empty()) {
      // The oldest press of the key ends first: presses at 0 and 10, released at 20 and 30, give 0
      // to 20 and 10 to 30.
      AddNote(notes, presses.front(), event.atUs, event.key);
      presses.pop_front();
    }
  }
  for (const auto& [where, presses] : held) {
    const int track = std::get<0>(where);
    // A key never released sounds until its track ends; tracks count from 1.
    const std::int64_t endUs = contents.trackEndUs.at(static_cast<std::size_t>(track - 1));
    for (const std::int64_t startUs : presses) AddNote(notes, startUs, endUs, std::get<2>(where));
  }
  return notes;
}

std::vector<HeldNote> HighestLine(const std::vector<HeldNote>& notes) {
  std::vector<Change> changes;
  for (const HeldNote& note : notes) {
    changes.push_back({note.startUs, true, note.key});
    changes.push_back({note.endUs, false, note.key});
  }
  std::sort(changes.begin(), changes.end());
  // Counts, not flags: a key held by two notes sounds until both end.
  std::array<int, KeyCount> holding{};
  std::vector<HeldNote> line;
  bool sounding = false;
  HeldNote current;
  for (std::size_t i = 0; i < changes.size();) {
    const std::int64_t atUs = changes[i].atUs;
    std::array<bool, KeyCount> pressedNow{};
    // Every change of one moment is applied before choosing, so a chord of 60, 64 and 67 yields
    // only 67.
    for (; i < changes.size() && changes[i].atUs == atUs; ++i) {
      const auto key = static_cast<std::size_t>(changes[i].key);
      holding[key] += changes[i].pressed ? 1 : -1;
      if (changes[i].pressed) pressedNow[key] = true;
    }
    int highest = KeyCount - 1;
    while (highest >= 0 && holding[static_cast<std::size_t>(highest)] == 0) --highest;
    const bool restruck = highest >= 0 && pressedNow[static_cast<std::size_t>(highest)];
    // A fresh press of the sounding key starts a new note even if an older one still holds it.
    if (sounding && (highest != current.key || restruck)) {
      current.endUs = atUs;
      line.push_back(current);
      sounding = false;
    }
    if (!sounding && highest >= 0) {
      current = {atUs, atUs, highest};
      sounding = true;
    }
  }
  return line;
}

}  // namespace cantoplex
