/*
 * Writes numbers as text behind a blank or a minus sign. FormatSingle has RoundToSignificant turn
 * the magnitude into a whole number of up to 7 digits times a power of ten, then chooses
 * FixedNotation or ScientificNotation by the digits the fixed form would need.
 */
#include "console/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cantoplex {
namespace {

constexpr int SignificantDigits = 7;

// Every float has an exact decimal expansion of at most 112 significant
// digits; printing that many lets us round half up ourselves instead of
// taking the C library's round-half-even.
struct Decimal {
  std::string digits;  // significant digits, no trailing zeros
  int exponent = 0;    // power of ten of the last digit
};

Decimal RoundToSignificant(double magnitude) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.115e", magnitude);
  // buffer: d.ddd...e[+-]XX
  std::string all;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') all += *p;
  }
  int firstExponent = std::atoi(p + 1);
  std::string digits = all.substr(0, SignificantDigits);
  if (all[SignificantDigits] >= '5') {
    // The carry runs left through nines. 0.01f is really .00999999977..., so all seven digits are
    // 9 and the eighth is 7: the digits become 1000000 and the exponent goes from -3 to -2, which
    // prints as .01.
    int i = SignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++firstExponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int k = static_cast<int>(digits.size());
  return {digits, firstExponent - (k - 1)};
}

std::string FixedNotation(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  if (d.exponent >= 0) return d.digits + std::string(d.exponent, '0');
  // Digits 45 with exponent -1 give 1 and "4.5"; digit 5 with exponent -3 gives -2, so two zeros
  // follow the point: ".005".
  const int pointAt = k + d.exponent;  // digits before the point
  std::string text;
  if (pointAt <= 0) {
    text.append(1, '.').append(static_cast<std::size_t>(-pointAt), '0').append(d.digits);
  } else {
    text.append(d.digits, 0, static_cast<std::size_t>(pointAt))
        .append(1, '.')
        .append(d.digits, static_cast<std::size_t>(pointAt));
  }
  return text;
}

std::string ScientificNotation(const Decimal& d) {
  const int k = static_cast<int>(d.digits.size());
  // Moves the exponent from the last digit to the first: 1234568 with exponent 1 becomes
  // 1.234568E+07.
  const int exponent = d.exponent + k - 1;
  std::string text(1, d.digits[0]);
  if (k > 1) text.append(1, '.').append(d.digits, 1);
  text += exponent < 0 ? "E-" : "E+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

}  // namespace

std::string FormatWholeNumber(std::int32_t value) {
  std::string text(1, value < 0 ? '-' : ' ');
  // Widened before negating, because -2147483648 has no positive counterpart in 32 bits.
  return text.append(std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value));
}

std::string FormatSingle(float value) {
  if (std::isnan(value)) return " NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
  if (value == 0.0f) return " 0";
  const Decimal d = RoundToSignificant(std::fabs(static_cast<double>(value)));
  const int k = static_cast<int>(d.digits.size());
  // 1E+07 has one digit and exponent 7, together 8, so it is scientific; .01234567 is too, as its
  // last digit stands at 10^-8.
  const bool fixed = std::abs(d.exponent) <= SignificantDigits && k + d.exponent <= SignificantDigits;
  std::string text(1, value < 0 ? '-' : ' ');
  return text.append(fixed ? FixedNotation(d) : ScientificNotation(d));
}

}  // namespace cantoplex
