/*
 * Splits a whole file into fields, then groups the fields into comments, skipped fields and notes.
 * The ReferenceFile constructor cuts the data at the first Ctrl-Z and walks it once, each field's
 * end being where the search for the next one starts. ReferenceItems then works on the finished
 * list and uses those ends to tell whether a field was the last thing in the file.
 */
#include "support/ReferenceFields.h"

#include <algorithm>

namespace cantoplex::fuzz {
namespace {

constexpr char CtrlZ = 26;

// After a field: a comma is used up, and so is a carriage return with one
// line feed after it.
std::size_t PastSeparator(const std::string& data, std::size_t at) {
  if (at >= data.size()) return at;
  if (data[at] == ',') return at + 1;
  if (data[at] == '\r') return at + 1 < data.size() && data[at + 1] == '\n' ? at + 2 : at + 1;
  return at;
}

// Commas and line ends between the quotes are kept as text, and a missing closing quote lets the
// field run to the end of the data. What follows the closing quote without a separator becomes the
// next field: "a"b gives a and b.
ReferenceField QuotedField(const std::string& data, std::size_t quote) {
  const std::size_t close = data.find('"', quote + 1);
  const std::size_t stop = close == std::string::npos ? data.size() : close;
  std::size_t after = close == std::string::npos ? data.size() : close + 1;
  while (after < data.size() && data[after] == ' ') ++after;
  return {data.substr(quote + 1, stop - quote - 1), PastSeparator(data, after)};
}

ReferenceField PlainField(const std::string& data, std::size_t start) {
  const std::size_t stop = std::min(data.find_first_of(",\r", start), data.size());
  std::string text;
  for (std::size_t i = start; i < stop; ++i) {
    // Line feeds and zero bytes neither end a field nor stay in it; a comma or a carriage return
    // ends it.
    if (data[i] != '\n' && data[i] != '\0') text += data[i];
  }
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos) {
    text.clear();
  } else {
    // Tabs are trimmed in front only: a tab, 330 and a tab become 330 and a tab.
    text = text.substr(first);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return {text, PastSeparator(data, stop)};
}

// The two rules differ on 0440, a note for the Player but skipped by the Editor, and on an empty
// field, which only the Player takes as a note.
bool IsNoteForEditor(const std::string& field) { return !field.empty() && field[0] >= '1' && field[0] <= '9'; }
bool IsNoteForPlayer(const std::string& field) { return field.empty() || field[0] != ';'; }

}  // namespace

ReferenceFile::ReferenceFile(std::string_view bytes) : data_(bytes.substr(0, bytes.find(CtrlZ))) {
  const std::size_t lastNonBlank = data_.find_last_not_of(' ');
  fieldsEnd_ = lastNonBlank == std::string::npos ? 0 : lastNonBlank + 1;
  std::size_t at = 0;
  // A non-blank byte is sure to follow here, which is what stops the blank-skipping loop inside
  // the data.
  while (!NoFieldFrom(at)) {
    while (data_[at] == ' ') ++at;
    ReferenceField field = data_[at] == '"' ? QuotedField(data_, at) : PlainField(data_, at);
    at = field.end;
    fields_.push_back(std::move(field));
  }
}

std::vector<ReferenceItem> ReferenceItems(const ReferenceFile& file, bool editor) {
  const std::vector<ReferenceField>& fields = file.Fields();
  std::vector<ReferenceItem> items;
  std::size_t next = 0;  // the field to read next
  while (next < fields.size()) {
    const ReferenceField& a = fields[next++];
    // A field that ends the file has no partner and is dropped.
    if (file.AtEnd(a.end)) break;
    const bool note = editor ? IsNoteForEditor(a.text) : IsNoteForPlayer(a.text);
    if (!note) {
      items.push_back({editor ? ReferenceItemKind::Skipped : ReferenceItemKind::Comment, a.text, {}});
      continue;
    }
    // Reached when only blanks follow the note: "262," already ended at the check above, while
    // "262, " ends here.
    if (next >= fields.size()) break;
    items.push_back({ReferenceItemKind::Note, a.text, fields[next++].text});
  }
  return items;
}

}  // namespace cantoplex::fuzz
