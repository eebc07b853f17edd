/*
 * Tests whether a file's bytes can be imported and returns the first fault found, keeping nothing
 * of the contents. The header's fields are checked in order, then the chunks are walked by their
 * lengths until the announced number of tracks has been counted. Unlike ChunksOf, it refuses
 * format 2.
 */
#include "midi/MidiFileCheck.h"

#include <cstdint>

namespace cantoplex {
namespace {

constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::uint32_t HeaderLength = 6;
constexpr std::uint32_t SmpteTiming = 0x8000;
constexpr int IndependentSequences = 2;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::optional<std::string> MidiFileProblem(std::string_view bytes) {
  // The size is tested first, so fewer than eight bytes count as no MIDI file, even when they
  // begin with MThd.
  if (bytes.size() < ChunkHeaderBytes || bytes.substr(0, 4) != "MThd") return "is not a MIDI file";
  if (BigEndian(bytes, 4, 4) != HeaderLength) return "is not a MIDI file (its header has the wrong length)";
  if (bytes.size() < ChunkHeaderBytes + HeaderLength) return "is truncated";
  const std::uint32_t format = BigEndian(bytes, 8, 2);
  const std::uint32_t tracks = BigEndian(bytes, 10, 2);
  const std::uint32_t division = BigEndian(bytes, 12, 2);
  if (format == IndependentSequences) return "holds independent sequences (format 2), which cannot be imported";
  if (format > IndependentSequences) return "is not a MIDI file (unknown format " + std::to_string(format) + ")";
  if (tracks == 0) return "has no tracks";
  if ((division & SmpteTiming) != 0) return "counts time in SMPTE frames, which cannot be imported";
  if (division == 0) return "is damaged (its header sets no time unit)";
  std::uint32_t found = 0;
  std::size_t at = ChunkHeaderBytes + HeaderLength;
  // Chunks of other kinds may stand between the tracks and are passed over.
  while (found < tracks) {
    if (bytes.size() - at < ChunkHeaderBytes) return "is truncated";
    const std::uint64_t length = BigEndian(bytes, at + 4, 4);
    // With 26 bytes and the first chunk at 14, 26 - 14 - 8 = 4 bytes are left for its body; a
    // length of 5 is refused.
    if (length > bytes.size() - at - ChunkHeaderBytes) return "is truncated";
    if (bytes.substr(at, 4) == "MTrk") ++found;
    at += ChunkHeaderBytes + length;
  }
  return std::nullopt;
}

}  // namespace cantoplex
