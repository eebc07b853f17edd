#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantoplex {

// The Unicode picture of a character of the PC character set: codes 1 to 31
// and 127 as the symbols the PC shows for them, 0 as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The PC character for a Unicode code point, if the set holds one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// UTF-8 text of PC characters, and back; characters the set lacks are
// dropped, as are bytes that are not valid UTF-8.
std::string Cp437ToUtf8(std::string_view pcText);
std::string Utf8ToCp437(std::string_view utf8);

void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace cantoplex
