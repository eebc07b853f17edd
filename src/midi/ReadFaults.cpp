/*
 * Turns the faults gathered while reading a MIDI file into one line of text. Each kind of fault
 * that occurred adds a phrase to a list, in a fixed order, and the phrases are then joined with
 * semicolons behind a common opening. The small helpers above word the lists and choose between
 * singular and plural.
 */
#include "midi/ReadFaults.h"

#include <cstdio>

namespace cantoplex {
namespace {

// "2", "2 and 3", "1, 2 and 3".
template <typename Items, typename Text>
std::string ListOf(const Items& items, Text text) {
  std::string list;
  std::size_t left = items.size();
  // The separator depends on how many items are still to come: with three, ", " follows the first,
  // " and " the second and nothing the last.
  for (const auto& item : items) {
    list += text(item);
    --left;
    if (left > 1) list += ", ";
    if (left == 1) list += " and ";
  }
  return list;
}

std::string Quoted(const std::string& type) { return '"' + type + '"'; }

std::string Hex(int byte) {
  // Two hex digits and the closing null fit because the mask keeps the value to one byte.
  char text[4];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(byte) & 0xFF);
  return text;
}

// Gives ListOf a single function to call, since std::to_string is overloaded and can't be passed
// by name.
std::string Number(int track) { return std::to_string(track); }

std::string TracksText(const std::vector<int>& tracks) {
  return (tracks.size() == 1 ? "track " : "tracks ") + ListOf(tracks, Number);
}

}  // namespace

bool ReadFaults::Any() const {
  return !unknownChunks.empty() || !systemBytes.empty() || runningStatusCarried || !tracksWithoutEnd.empty() ||
         !tracksGoingOnAfterEnd.empty();
}

// With no fault at all the result is the bare opening, so Any() tells beforehand whether there is
// something to say.
std::string ReadFaultsText(const ReadFaults& faults) {
  std::vector<std::string> parts;
  if (const std::size_t count = faults.unknownChunks.size(); count > 0) {
    parts.push_back(count == 1 ? "skipped a chunk of unknown type " + Quoted(faults.unknownChunks.front())
                               : "skipped " + std::to_string(count) + " chunks of unknown types " +
                                     ListOf(faults.unknownChunks, Quoted));
  }
  if (!faults.systemBytes.empty()) {
    const bool one = faults.systemBytes.size() == 1;
    parts.push_back((one ? "skipped the system message " : "skipped the system messages ") +
                    ListOf(faults.systemBytes, Hex) +
                    (one ? ", which belongs in no file" : ", which belong in no file"));
  }
  if (faults.runningStatusCarried) parts.push_back("kept running status over meta or system exclusive events");
  if (!faults.tracksWithoutEnd.empty()) {
    const bool one = faults.tracksWithoutEnd.size() == 1;
    parts.push_back("took the last event as the end of " + TracksText(faults.tracksWithoutEnd) +
                    (one ? ", which has no end event" : ", which have no end event"));
  }
  if (!faults.tracksGoingOnAfterEnd.empty()) {
    parts.push_back("left out what follows the end event of " + TracksText(faults.tracksGoingOnAfterEnd));
  }
  std::string text = "read past what players pass over: ";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? "; " : "") + parts[i];
  return text;
}

}  // namespace cantoplex
