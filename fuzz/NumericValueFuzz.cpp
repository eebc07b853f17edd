// The Editor's numeric value of a text on arbitrary bytes: never NaN; the
// value a model of the number syntax gives wherever the model can compute
// it exactly; unchanged by blanks, tabs and line ends put anywhere and by a
// comma put at the end; a minus sign before a number negates it; and the
// frequency the Editor makes of it always lies where Tone can judge it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editor/NumericValue.h"
#include "music/ToneFrequency.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutIgnored(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "&H1F", "&O17", "&17": the digits after the prefix, as a 16-bit value when
// they fit in 16 bits. None when there are too many digits to judge here.
std::optional<double> ModelRadixValue(const std::string& text) {
  std::size_t at = 1;
  int radix = 8;
  if (at < text.size() && (text[at] == 'H' || text[at] == 'h'))
    radix = 16, ++at;
  else if (at < text.size() && (text[at] == 'O' || text[at] == 'o'))
    ++at;
  std::int64_t value = 0;
  for (int count = 0; at < text.size(); ++at, ++count) {
    const int digit = HexDigit(text[at]);
    if (digit < 0 || digit >= radix) break;
    if (count >= 12) return std::nullopt;
    value = value * radix + digit;
  }
  if (value > 32767 && value <= 65535) value -= 65536;
  return static_cast<double>(value);
}

// A decimal number: a sign, digits with a point, an exponent after E or D.
// The exact value where a single correctly rounded operation gives it (up to
// 15 digits and a power of ten up to 22), infinity or zero where it is far
// out of range, and none in between.
std::optional<double> ModelDecimalValue(const std::string& text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string mantissa;
  long long exponent = 0;
  bool anyDigit = false;
  for (; at < text.size() && IsDigit(text[at]); ++at) mantissa += text[at], anyDigit = true;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) mantissa += text[at], --exponent, anyDigit = true;
  }
  if (!anyDigit) return 0.0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    std::size_t e = at + 1;
    bool negativeExponent = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) negativeExponent = text[e++] == '-';
    long long written = 0;
    bool exponentDigits = false;
    for (; e < text.size() && IsDigit(text[e]); ++e) {
      written = std::min(written * 10 + (text[e] - '0'), 1'000'000'000LL);
      exponentDigits = true;
    }
    if (exponentDigits) exponent += negativeExponent ? -written : written;
  }
  const std::size_t first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return negative ? -0.0 : 0.0;
  mantissa = mantissa.substr(first);
  const long long magnitude = exponent + static_cast<long long>(mantissa.size());
  if (magnitude > 400) return negative ? -INFINITY : INFINITY;
  if (magnitude < -400) return negative ? -0.0 : 0.0;
  if (mantissa.size() > 15 || exponent > 22 || exponent < -22) return std::nullopt;
  const double whole = std::stod(mantissa);
  const double power = std::pow(10.0, static_cast<double>(exponent < 0 ? -exponent : exponent));
  const double value = exponent < 0 ? whole / power : whole * power;
  return negative ? -value : value;
}

std::optional<double> ModelValue(std::string_view text) {
  const std::string kept = WithoutIgnored(text);
  if (kept.size() >= 2 && kept[0] == '&') return ModelRadixValue(kept);
  return ModelDecimalValue(kept);
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void CheckNumericValue(std::string_view input) {
  const std::uint8_t choice = input.empty() ? 0 : static_cast<std::uint8_t>(input[0]);
  const std::string text(input.empty() ? input : input.substr(1));
  const double value = NumericValue(text);
  Require(!std::isnan(value), "the value is never NaN");
  if (const std::optional<double> model = ModelValue(text)) {
    Require(value == *model,
            "the value of " + Shown(text) + " is " + std::to_string(*model) + ", not " + std::to_string(value));
  }

  constexpr std::string_view Ignored = " \t\r\n";
  std::string spaced = text;
  spaced.insert(text.empty() ? 0 : choice % (text.size() + 1), 1, Ignored[choice % Ignored.size()]);
  Require(Same(NumericValue(spaced), value), "a blank, tab or line end anywhere changes nothing");
  Require(Same(NumericValue(text + ","), value), "a comma after the text changes nothing");

  const std::string kept = WithoutIgnored(text);
  if (!kept.empty() && (IsDigit(kept[0]) || kept[0] == '.')) {
    Require(NumericValue("-" + text) == -value, "a minus sign before a number negates it");
  }

  const int frequency = ToneFrequency(value);
  Require(frequency >= -32769 && frequency <= 32768, "the frequency is at most one past the 16-bit range");
  if (std::fabs(value) <= 32767) {
    Require(frequency == static_cast<int>(std::nearbyint(value)), "a frequency in range is the nearest whole number");
  }
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cantoplex::fuzz::CheckNumericValue(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
