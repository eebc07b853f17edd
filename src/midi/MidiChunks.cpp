/*
 * Splits a MIDI file into its chunks and builds one back from track bodies. ChunksOf checks the
 * fourteen header bytes field by field, then steps from chunk to chunk until it has as many tracks
 * as announced; the first fault ends the reading through Refused, which drops the tracks gathered
 * so far. The track bodies are views into the caller's bytes, so those bytes must outlive the
 * result. MidiFileOf and PutVariableLength go the other way and append to a growing string.
 */
#include "midi/MidiChunks.h"

namespace cantoplex {
namespace {

constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::uint32_t HeaderLength = 6;
constexpr std::uint32_t SmpteTiming = 0x8000;
constexpr std::uint32_t HighestFormat = 2;

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  // Without the cast a byte of 0x80 or more could be sign-extended and overwrite the higher bits;
  // 01 E0 gives 1 * 256 + 224 = 480.
  for (std::size_t i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutBigEndian(std::string& bytes, std::uint32_t value, int count) {
  for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xFF);
}

// A chunk's type for a message: its four bytes, any that is no printable
// character shown as "?".
std::string TypeText(std::string_view type) {
  std::string text;
  for (const char c : type) text += c >= ' ' && c <= '~' ? c : '?';
  return text;
}

MidiChunks Refused(std::string problem) {
  MidiChunks chunks;
  chunks.problem = std::move(problem);
  return chunks;
}

}  // namespace

MidiChunks ChunksOf(std::string_view bytes) {
  if (bytes.size() < ChunkHeaderBytes || bytes.substr(0, 4) != "MThd") return Refused("is not a MIDI file");
  if (BigEndian(bytes, 4, 4) != HeaderLength) return Refused("is not a MIDI file (its header has the wrong length)");
  if (bytes.size() < ChunkHeaderBytes + HeaderLength) return Refused("is truncated");
  const std::uint32_t format = BigEndian(bytes, 8, 2);
  const std::uint32_t tracks = BigEndian(bytes, 10, 2);
  const std::uint32_t division = BigEndian(bytes, 12, 2);
  if (format > HighestFormat) return Refused("is not a MIDI file (unknown format " + std::to_string(format) + ")");
  if (tracks == 0) return Refused("has no tracks");
  if ((division & SmpteTiming) != 0) return Refused("counts time in SMPTE frames, which cannot be imported");
  if (division == 0) return Refused("is damaged (its header sets no time unit)");
  MidiChunks chunks;
  chunks.format = static_cast<int>(format);
  chunks.division = static_cast<std::uint16_t>(division);
  std::size_t at = ChunkHeaderBytes + HeaderLength;
  // Bytes after the last announced track are not looked at.
  while (chunks.tracks.size() < tracks) {
    if (bytes.size() - at < ChunkHeaderBytes) return Refused("is truncated");
    const std::uint64_t length = BigEndian(bytes, at + 4, 4);
    // Subtracting from what is left avoids a sum that might wrap. It also keeps at no greater than
    // the size, so the unsigned subtraction above cannot go below zero.
    if (length > bytes.size() - at - ChunkHeaderBytes) return Refused("is truncated");
    const std::string_view type = bytes.substr(at, 4);
    const std::string_view body = bytes.substr(at + ChunkHeaderBytes, length);
    if (type == "MTrk") {
      chunks.tracks.push_back(body);
    } else {
      chunks.otherChunks.push_back(TypeText(type));
    }
    at += ChunkHeaderBytes + length;
  }
  return chunks;
}

std::string MidiFileOf(int format, std::uint16_t division, const std::vector<std::string>& tracks) {
  std::string bytes = "MThd";
  PutBigEndian(bytes, HeaderLength, 4);
  PutBigEndian(bytes, static_cast<std::uint32_t>(format), 2);
  PutBigEndian(bytes, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBigEndian(bytes, division, 2);
  for (const std::string& track : tracks) {
    bytes += "MTrk";
    PutBigEndian(bytes, static_cast<std::uint32_t>(track.size()), 4);
    bytes += track;
  }
  return bytes;
}

void PutVariableLength(std::string& bytes, std::uint32_t value) {
  // Lowest seven bits first, then turned round: 200 gives 48, then 81, and is appended as 81 48
  // (hex). Zero still gives one byte.
  std::string reversed(1, static_cast<char>(value & 0x7F));
  while ((value >>= 7) != 0) reversed += static_cast<char>(0x80 | (value & 0x7F));
  bytes.append(reversed.rbegin(), reversed.rend());
}

}  // namespace cantoplex
