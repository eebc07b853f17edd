#include "app/web/UploadCheck.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/Cp437.h"
#include "console/DosNames.h"
#include "music/Capitals.h"

namespace cantoplex {
namespace {

constexpr std::string_view MusicExtension = ".SND";
constexpr std::size_t LongestBaseName = 8;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

UploadVerdict Refused(std::string_view fileName, std::string_view why) {
  return {false, {}, Quoted(fileName) + " " + std::string(why)};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A number as the program writes it or a person types it: a sign, digits
// with at most one point, and an exponent ("1E+07", "1D3").
bool IsNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  int digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (std::isdigit(static_cast<unsigned char>(text[at]))) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == exponent) return false;
  }
  return at == text.size();
}

bool IsMusicLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() == ';') return true;
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  return IsNumber(Trimmed(line.substr(0, comma))) && IsNumber(Trimmed(line.substr(comma + 1)));
}

bool IsText(std::string_view contents) {
  return std::none_of(contents.begin(), contents.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 && c != '\t' && c != '\r' && c != '\n';
  });
}

// The line number of the first line that is neither blank, a comment nor a
// note; 0 when there is none.
int FirstStrangeLine(std::string_view contents) {
  int number = 0;
  while (!contents.empty()) {
    ++number;
    const std::size_t end = std::min(contents.find('\n'), contents.size());
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(std::min(end + 1, contents.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsMusicLine(line)) return number;
  }
  return 0;
}

std::optional<std::string> NameProblem(std::string_view fileName) {
  if (!ToCapitals(fileName).ends_with(MusicExtension)) {
    return "is not a music file: only .SND files can be added";
  }
  const std::string pc = Utf8ToCp437(fileName);
  if (Cp437ToUtf8(pc) != fileName || pc.find_first_of("/\\:") != std::string::npos || CheckDosName(pc)) {
    return "cannot be a file name here: it has a character that no file name here can have ( \" + , : ; < = > [ ] | * "
           "? / \\ )";
  }
  const std::size_t base = pc.size() - MusicExtension.size();
  if (base == 0 || base > LongestBaseName || pc.find('.') != base) {
    return "cannot be a file name here: at most 8 characters before .SND, and no other dot";
  }
  return std::nullopt;
}

}  // namespace

UploadVerdict CheckUpload(std::string_view fileName, std::string_view contents) {
  if (const auto problem = NameProblem(fileName)) return Refused(fileName, *problem);
  if (contents.size() > LargestUploadBytes) {
    return Refused(fileName,
                   "is too large for a music file (at most " + std::to_string(LargestUploadBytes / 1024) + " KB)");
  }
  // A DOS editor may end the text with Ctrl-Z.
  if (!contents.empty() && contents.back() == '\x1A') contents.remove_suffix(1);
  if (contents.find_first_not_of(" \t\r\n") == std::string_view::npos) return Refused(fileName, "is empty");
  if (!IsText(contents)) return Refused(fileName, "is not a music file: it is not text");
  if (const int line = FirstStrangeLine(contents)) {
    return Refused(fileName, "is not a music file: line " + std::to_string(line) +
                                 " is neither a comment (\";...\") nor a note (\"frequency, length\")");
  }
  return {true, Cp437ToUtf8(CutToDosName(Utf8ToCp437(fileName))), {}};
}

}  // namespace cantoplex
