#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantoplex {

// The answer a finished input line gives: blanks, tabs and line feeds before
// it skipped; a double quote at its start takes everything up to the next
// quote; otherwise everything up to a comma, without the blanks at its end.
// Nothing may follow the answer but blanks, tabs and line feeds: such a line
// is refused (no value), and the prompt asks again.
std::optional<std::string> AnswerFromLine(std::string_view line);

}  // namespace cantoplex
