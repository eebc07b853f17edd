/*
 * Cuts an input file into fields by looking at one byte and then taking it, choosing the quoted or
 * unquoted rules by the first byte that is not a blank.
 */
#include "console/private/FieldReader.h"

#include "console/Errors.h"

namespace cantoplex {
namespace {

constexpr int Blank = ' ';
constexpr int LineFeed = '\n';
constexpr int CarriageReturn = '\r';
constexpr int Comma = ',';
constexpr int Quote = '"';

void SkipBlanks(InputFile& file) {
  while (file.Peek() == Blank) file.Take();
}

// Takes a carriage return that ended a field, with one line feed after it.
void TakeLineEnd(InputFile& file) {
  file.Take();
  if (file.Peek() == LineFeed) file.Take();
}

std::string ReadQuoted(InputFile& file) {
  file.Take();  // the opening quote
  std::string field;
  for (int byte = file.Peek(); byte != InputFile::End && byte != Quote; byte = file.Peek()) {
    field += static_cast<char>(byte);
    file.Take();
  }
  // A field without a closing quote runs to the end of the file, and there is no quote to take.
  if (file.Peek() == Quote) file.Take();
  SkipBlanks(file);
  // Any other byte stays and starts the next field: "ab"cd gives ab, then cd.
  if (file.Peek() == Comma) {
    file.Take();
  } else if (file.Peek() == CarriageReturn) {
    TakeLineEnd(file);
  }
  return field;
}

std::string TrimUnquoted(std::string field) {
  const std::size_t first = field.find_first_not_of(" \t\n");
  if (first == std::string::npos) return {};
  // The search cannot fail, as first already stands on a byte that is not a blank. Tabs at the end
  // are kept.
  const std::size_t last = field.find_last_not_of(' ');
  return field.substr(first, last + 1 - first);
}

std::string ReadUnquoted(InputFile& file) {
  std::string field;
  for (int byte = file.Peek(); byte != InputFile::End; byte = file.Peek()) {
    if (byte == Comma) {
      file.Take();
      break;
    }
    if (byte == CarriageReturn) {
      TakeLineEnd(file);
      break;
    }
    // A line feed alone does not end a field, so a, line feed, b gives ab.
    if (byte != LineFeed && byte != 0) field += static_cast<char>(byte);
    file.Take();
  }
  return TrimUnquoted(std::move(field));
}

}  // namespace

std::string ReadField(InputFile& file) {
  SkipBlanks(file);
  const int first = file.Peek();
  if (first == InputFile::End) Raise(ErrorNumber::InputPastEndOfFile);
  return first == Quote ? ReadQuoted(file) : ReadUnquoted(file);
}

bool NoFieldLeft(InputFile& file) {
  SkipBlanks(file);
  return file.Peek() == InputFile::End;
}

}  // namespace cantoplex
