#include "music/MusicFileReader.h"

namespace cantoplex {

bool MusicFileReader::IsFrequencyField(const std::string& field) const {
  if (kind_ == MusicReaderKind::Player) return field.empty() || field.front() != ';';
  // The editor keeps its fields as texts, so it takes only what looks like a
  // frequency; it skips one field at a time and stays in step after a blank
  // line or a part of a comment behind a comma.
  return !field.empty() && field.front() >= '1' && field.front() <= '9';
}

// Where a field is to be read and only blanks are left, the file ends there
// as at its end, instead of failing with "Input past end of file".
MusicItem MusicFileReader::Next() {
  if (console_.AtEndOfFile(channel_) || console_.NoFieldLeft(channel_)) return {};
  std::string field = console_.ReadField(channel_);
  if (console_.AtEndOfFile(channel_)) return {};
  if (!IsFrequencyField(field)) {
    const MusicItemKind kind = kind_ == MusicReaderKind::Player ? MusicItemKind::Comment : MusicItemKind::Skipped;
    return {kind, std::move(field), {}};
  }
  if (console_.NoFieldLeft(channel_)) return {};
  std::string durationField = console_.ReadField(channel_);
  return {MusicItemKind::Note, std::move(field), std::move(durationField)};
}

}  // namespace cantoplex
