// PromptInput's answer rules on arbitrary lines. Properties that follow
// from the rules themselves:
// - a line is refused exactly when it holds a comma (no quote first), or
//   when text other than blanks, tabs and line feeds follows a closing quote;
// - an answer is a piece of its line, taken as it stands;
// - blanks, tabs and line feeds before a line change nothing;
// - an answer taken without quotes is its own answer again (it has no
//   comma, nothing to skip at its start and no blank at its end);
// - an answer without quotes in it comes back unchanged from between quotes;
// - once a quote has closed, blanks, tabs and line feeds after it change
//   nothing, and a comma after an accepted unquoted answer refuses the line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/private/AnswerRules.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

constexpr std::string_view Skipped = " \t\n";

void CheckAnswer(std::string_view line) {
  const std::optional<std::string> answer = AnswerFromLine(line);
  const std::size_t start = std::min(line.find_first_not_of(Skipped), line.size());
  const bool quoted = start < line.size() && line[start] == '"';
  const std::size_t close = quoted ? line.find('"', start + 1) : std::string_view::npos;

  const bool refused =
      quoted ? close != std::string_view::npos && line.find_first_not_of(Skipped, close + 1) != std::string_view::npos
             : line.find(',') != std::string_view::npos;
  Require(answer.has_value() != refused, "refused exactly when more than one answer is given: " + Shown(line));
  Require(AnswerFromLine(std::string(" \t\n") + std::string(line)) == answer,
          "what goes before the line's first character is skipped");
  if (!answer) return;

  Require(line.find(*answer) != std::string_view::npos, "the answer is a piece of the line");
  if (quoted) {
    Require(answer->find('"') == std::string::npos, "a quoted answer holds no quote");
    if (close != std::string_view::npos) {
      Require(AnswerFromLine(std::string(line) + " \t\n") == answer, "blanks after a closing quote change nothing");
    } else {
      Require(*answer == line.substr(start + 1), "an open quote runs to the end of the line");
    }
  } else {
    Require(AnswerFromLine(*answer) == answer, "an unquoted answer is its own answer");
    Require(answer->empty() || answer->back() != ' ', "an unquoted answer has no blank at its end");
    Require(!AnswerFromLine(std::string(line) + ","), "a comma after the answer refuses the line");
  }
  if (answer->find('"') == std::string::npos) {
    Require(AnswerFromLine("\"" + *answer + "\"") == answer, "the answer comes back from between quotes");
  }
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cantoplex::fuzz::CheckAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
