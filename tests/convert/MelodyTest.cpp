/*
 * Feeds tables of key presses and releases through HeldNotes and then HighestLine, and checks that
 * what remains is one line of notes following the highest key held. A case gives its times in
 * milliseconds; the test scales them to microseconds to fill a MidiFileContents. The result and
 * the expected line are both turned into text by the same code, so a mismatch shows as two
 * readable lists of key@start-end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/Melody.h"

namespace cantoplex {
namespace {

constexpr int C4 = 60, E4 = 64, G4 = 67, C5 = 72;

struct Key {
  int track;
  int channel;
  int key;
  bool pressed;
  int atMs;
};

struct Note {
  int startMs;
  int endMs;
  int key;
};

// Integer division brings microseconds back to whole milliseconds, so a note of key 67 from 0 to
// 100000 reads "67@0-100 ".
std::string Text(const std::vector<HeldNote>& notes) {
  std::string text;
  for (const HeldNote& note : notes) {
    text += std::to_string(note.key) + "@" + std::to_string(note.startUs / 1000) + "-" +
            std::to_string(note.endUs / 1000) + " ";
  }
  return text;
}

std::string Text(const std::vector<Note>& notes) {
  std::vector<HeldNote> held;
  // The LL factor makes the product 64 bits wide before it becomes a HeldNote time.
  for (const Note& note : notes) held.push_back({note.startMs * 1000LL, note.endMs * 1000LL, note.key});
  return Text(held);
}

struct Case {
  const char* name;
  std::vector<Key> keys;  // each track's keys in time order
  std::vector<Note> line;
  // Entry 0 belongs to track 1: with {400, 300}, the C4 left held on track 1 ends at 400. The
  // default lies later than the key events in the table, so it cuts nothing short.
  std::vector<int> trackEndMs = {1000, 1000};
};

// Time order holds within a track but not across tracks: the last case lists track 1's release at
// 400 before track 2's press at 100, so the tracks have to be merged by time.
const Case Cases[] = {
    {"a chord sounds its highest note",
     {{1, 1, C4, true, 0},
      {1, 1, E4, true, 0},
      {1, 1, G4, true, 0},
      {1, 1, C4, false, 100},
      {1, 1, E4, false, 100},
      {1, 1, G4, false, 100}},
     {{0, 100, G4}}},
    {"a lower note held past a higher one sounds on after it",
     {{1, 1, C4, true, 0}, {1, 1, G4, true, 100}, {1, 1, G4, false, 200}, {1, 1, C4, false, 300}},
     {{0, 100, C4}, {100, 200, G4}, {200, 300, C4}}},
    {"a lower note released first is cut by the higher one",
     {{1, 1, C4, true, 0}, {1, 1, G4, true, 50}, {1, 1, C4, false, 100}, {1, 1, G4, false, 200}},
     {{0, 50, C4}, {50, 200, G4}}},
    {"a gap leaves a gap",
     {{1, 1, C4, true, 0}, {1, 1, C4, false, 100}, {1, 1, E4, true, 250}, {1, 1, E4, false, 300}},
     {{0, 100, C4}, {250, 300, E4}}},
    {"a key released and pressed at one moment is two notes",
     {{1, 1, C4, true, 0}, {1, 1, C4, false, 100}, {1, 1, C4, true, 100}, {1, 1, C4, false, 200}},
     {{0, 100, C4}, {100, 200, C4}}},
    {"a key pressed again before it is released is a new note, the first press released first",
     {{1, 1, C4, true, 0}, {1, 1, C4, true, 100}, {1, 1, C4, false, 100}, {1, 1, C4, false, 200}},
     {{0, 100, C4}, {100, 200, C4}}},
    {"a key still held ends with its track",
     {{1, 1, C4, true, 0}, {2, 1, E4, true, 100}, {2, 1, E4, false, 200}},
     {{0, 100, C4}, {100, 200, E4}, {200, 400, C4}},
     {400, 300}},
    {"a release on another track or channel releases nothing",
     {{1, 1, C4, true, 0}, {1, 2, C4, false, 100}, {2, 1, C4, false, 100}},
     {{0, 500, C4}},
     {500, 500}},
    {"a note of no length is dropped",
     {{1, 1, C5, true, 100}, {1, 1, C5, false, 100}, {1, 1, C4, true, 200}, {1, 1, C4, false, 300}},
     {{200, 300, C4}}},
    {"a second track's higher note takes over and gives back",
     {{1, 1, C4, true, 0},
      {1, 1, C4, false, 400},
      {2, 1, C5, true, 100},
      {2, 1, C5, false, 150},
      {2, 1, C5, true, 150},
      {2, 1, C5, false, 200}},
     {{0, 100, C4}, {100, 150, C5}, {150, 200, C5}, {200, 400, C4}}},
};

TEST(Melody, TheHighestKeyHeldAtEveryMoment) {
  for (const Case& c : Cases) {
    MidiFileContents contents;
    for (const Key& key : c.keys)
      contents.keys.push_back({key.track, key.channel, key.key, key.pressed, key.atMs * 1000LL});
    for (const int endMs : c.trackEndMs) contents.trackEndUs.push_back(endMs * 1000LL);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the name tells
    // which one failed.
    EXPECT_EQ(Text(HighestLine(HeldNotes(contents))), Text(c.line)) << c.name;
  }
}

}  // namespace
}  // namespace cantoplex
