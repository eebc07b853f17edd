#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cantoplex::fuzz {

// A model of how a file divides into fields, written from the rules alone
// and working on the whole file at once, to hold the streaming reader
// against.
struct ReferenceField {
  std::string text;
  std::size_t end = 0;  // where the next field's search starts
};

class ReferenceFile {
 public:
  explicit ReferenceFile(std::string_view bytes);

  const std::vector<ReferenceField>& Fields() const { return fields_; }
  // No byte left (a Ctrl-Z ends the file wherever it stands).
  bool AtEnd(std::size_t at) const { return at >= data_.size(); }
  // Only blanks left, so that no field can be read.
  bool NoFieldFrom(std::size_t at) const { return at >= fieldsEnd_; }

 private:
  std::string data_;
  std::size_t fieldsEnd_ = 0;  // after the last byte that is not a blank
  std::vector<ReferenceField> fields_;
};

enum class ReferenceItemKind { Comment, Note, Skipped };

struct ReferenceItem {
  ReferenceItemKind kind = ReferenceItemKind::Note;
  std::string text;
  std::string duration;
};

// The items the Player (editor false) or the Editor (editor true) take from
// the file: comments or skipped fields, and notes paired by position.
std::vector<ReferenceItem> ReferenceItems(const ReferenceFile& file, bool editor);

}  // namespace cantoplex::fuzz
