/*
 * Cuts one answer, quoted or bare, out of an input line, then refuses the line if more than blanks
 * is left.
 */
#include "console/private/AnswerRules.h"

namespace cantoplex {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && IsSkipped(line[at])) ++at;
  return at;
}

}  // namespace

std::optional<std::string> AnswerFromLine(std::string_view line) {
  std::size_t at = SkipBlanks(line, 0);
  std::string answer;
  if (at < line.size() && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    if (close == std::string_view::npos) return std::string(line.substr(at + 1));
    answer = line.substr(at + 1, close - at - 1);
    at = close + 1;
  } else {
    const std::size_t comma = line.find(',', at);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    answer = line.substr(at, end - at);
    // For an empty answer the search gives npos, and npos + 1 wraps to 0, a valid place to erase
    // from.
    answer.erase(answer.find_last_not_of(' ') + 1);
    // Stays on the comma, not past it, so the check below refuses "12,5" and even "12,".
    at = end;
  }
  if (SkipBlanks(line, at) != line.size()) return std::nullopt;
  return answer;
}

}  // namespace cantoplex
