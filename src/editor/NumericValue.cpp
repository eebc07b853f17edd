/*
 * Turns a text into a double in two stages: blanks, tabs and line ends are dropped first, then a
 * leading & sends the rest to the radix parser and anything else to the decimal one. Both parsers
 * stop at the first character that does not fit and keep what they have read, so no error is
 * reported. The functions share no state.
 */
#include "editor/NumericValue.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace cantoplex {
namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without the characters a number may have anywhere inside it.
std::string Squeezed(std::string_view text) {
  std::string squeezed;
  squeezed.reserve(text.size());
  for (const char c : text) {
    if (!IsIgnored(c)) squeezed += c;
  }
  return squeezed;
}

// Hexadecimal and octal numbers are 16-bit values: up to four hex digits
// (or six octal) give the signed value the PC gives, &HFFFF being -1.
double RadixValue(const std::string& text, std::size_t at, int radix) {
  double value = 0;
  for (; at < text.size(); ++at) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (radix == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      break;
    // Only octal can meet a digit that is too large: &O18 stops at the 8 and gives 1.
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  // &H8000 reads as 32768 and becomes -32768, while &H7FFF stays 32767.
  if (value > 32767 && value <= 65535) value -= 65536;
  return value;
}

double DecimalValue(const std::string& text) {
  std::string number;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  bool digits = false;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) number += text[at++], digits = true;
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) number += text[at++], digits = true;
  }
  // A sign or a point alone is not a number, so "-." gives 0.
  if (!digits) return 0;
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    // strtod does not take D as an exponent mark, so either letter becomes e: 1.5D2 is passed on
    // as 1.5e2, which is 150.
    std::string exponent = "e";
    std::size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) exponent += text[e++];
    const std::size_t first = e;
    while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) exponent += text[e++];
    // An exponent mark without digits is dropped, so 5E+ gives 5.
    if (e > first) number += exponent;
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace

double NumericValue(std::string_view text) {
  const std::string squeezed = Squeezed(text);
  if (squeezed.size() >= 2 && squeezed[0] == '&') {
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(squeezed[1])));
    if (kind == 'H') return RadixValue(squeezed, 2, 16);
    if (kind == 'O') return RadixValue(squeezed, 2, 8);
    // Here the digits start right after the &: &17 gives 15.
    return RadixValue(squeezed, 1, 8);
  }
  return DecimalValue(squeezed);
}

}  // namespace cantoplex
