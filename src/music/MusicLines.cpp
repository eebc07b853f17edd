/*
 * Checks whether a text reads as a music file without converting any number. FirstLineNotOfMusic
 * splits the text into lines and stops at the first one IsMusicLine refuses; that in turn trims
 * the line and tests both sides of its comma with IsNumber.
 */
#include "music/MusicLines.h"

#include <algorithm>
#include <cctype>

namespace cantoplex {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number as the program writes it or a person types it: a sign, digits
// with at most one point, and an exponent ("1E+07", "1D3").
bool IsNumber(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  int digits = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      ++digits;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // At least one digit is needed before the exponent: "5." and ".5" pass, "." and "-" don't.
  if (digits == 0) return false;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    // An exponent letter must have digits after it, so "1E" and "1E+" are refused.
    if (at == exponent) return false;
  }
  return at == text.size();
}

}  // namespace

bool IsMusicLine(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() == ';') return true;
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  // Everything behind the first comma must be one number, so "262, 20, 5" is refused.
  return IsNumber(Trimmed(line.substr(0, comma))) && IsNumber(Trimmed(line.substr(comma + 1)));
}

int FirstLineNotOfMusic(std::string_view text) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // A last line without a line feed has its end at the text's size, and removing one character
    // more would overrun the view.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsMusicLine(line)) return number;
  }
  return 0;
}

}  // namespace cantoplex
