// The Player's value of a field on arbitrary bytes. The value is the field's
// characters read as decimal digits, anything but a digit counting as 0,
// summed in single precision: never NaN, never below zero, exact while it
// has at most 7 significant digits, close to the exact sum while it fits in
// single precision, and infinite once it is far beyond.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/FieldValue.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

// The field as the digits of a whole number, without leading zeros.
std::string ExactDigits(std::string_view field) {
  std::string digits;
  for (const char c : field) {
    const char digit = c >= '0' && c <= '9' ? c : '0';
    if (digits.empty() && digit == '0') continue;
    digits += digit;
  }
  return digits;
}

// The exact number to double precision from its leading digits.
long double Approximate(const std::string& digits) {
  long double value = 0;
  for (const char c : digits.substr(0, 30)) value = value * 10 + (c - '0');
  return value * std::pow(10.0L, static_cast<long double>(digits.size() > 30 ? digits.size() - 30 : 0));
}

void CheckFieldValue(std::string_view field) {
  const float value = FieldValue(field);
  Require(!std::isnan(value), "the value is never NaN");
  Require(value >= 0, "the value is never below zero");
  const std::string digits = ExactDigits(field);
  if (digits.size() <= 7) {
    // Every term and every partial sum is a whole number below 2^24.
    Require(value == (digits.empty() ? 0.0f : std::stof(digits)), "a value of up to 7 digits is exact");
    return;
  }
  constexpr std::size_t FitsBelowDigits = 38;  // below 10^38, single precision holds it
  constexpr std::size_t BeyondDigits = 40;     // from 10^39, it overflows
  if (digits.size() <= FitsBelowDigits) {
    Require(std::isfinite(value), "a value below 10^38 is finite");
    // Each of the nonzero terms is rounded once to a power of ten and once
    // in the product, and each partial sum once more: a few units in the
    // last place per term; eight is a generous bound.
    std::size_t terms = 0;
    for (const char c : digits) terms += c != '0';
    const long double exact = Approximate(digits);
    const long double tolerance = exact * static_cast<long double>(terms + 2) * 8 * std::ldexp(1.0L, -24);
    Require(std::fabs(static_cast<long double>(value) - exact) <= tolerance,
            "the value is the exact sum to single precision");
  } else if (digits.size() >= BeyondDigits) {
    Require(std::isinf(value), "a value of 10^39 or more overflows to infinity");
  }
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cantoplex::fuzz::CheckFieldValue(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
