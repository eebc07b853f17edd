#include "support/ExactDecimal.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cantoplex::fuzz {
namespace {

// A whole number as decimal digits, least significant first.
using Digits = std::vector<int>;

void MultiplySmall(Digits& number, int factor) {
  int carry = 0;
  for (int& digit : number) {
    const int product = digit * factor + carry;
    digit = product % 10;
    carry = product / 10;
  }
  while (carry > 0) {
    number.push_back(carry % 10);
    carry /= 10;
  }
}

Digits FromWhole(std::uint32_t value) {
  Digits number;
  do {
    number.push_back(static_cast<int>(value % 10));
    value /= 10;
  } while (value > 0);
  return number;
}

// The value is m * 2^e exactly. For e >= 0 that is the whole number
// m * 2^e; for e < 0 it is m * 5^-e divided by 10^-e, so the digits of
// m * 5^-e with the point moved -e places.
struct Exact {
  Digits digits;          // most significant first, no leading zeros
  int pointExponent = 0;  // power of ten of the last digit
};

Exact ExactValue(float magnitude) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int exponent = 0;
  if (biased == 0) {
    exponent = -149;  // subnormal: m * 2^-149
  } else {
    mantissa |= 0x800000;
    exponent = biased - 150;
  }
  Digits number = FromWhole(mantissa);
  Exact exact;
  if (exponent >= 0) {
    for (int i = 0; i < exponent; ++i) MultiplySmall(number, 2);
  } else {
    for (int i = 0; i < -exponent; ++i) MultiplySmall(number, 5);
    exact.pointExponent = exponent;
  }
  while (number.size() > 1 && number.back() == 0) number.pop_back();
  exact.digits.assign(number.rbegin(), number.rend());
  return exact;
}

// Seven significant digits, half up: an eighth digit of 5 or more rounds
// up, whatever follows it.
Exact RoundedToSeven(Exact exact) {
  constexpr std::size_t Kept = 7;
  if (exact.digits.size() > Kept) {
    const bool up = exact.digits[Kept] >= 5;
    exact.pointExponent += static_cast<int>(exact.digits.size() - Kept);
    exact.digits.resize(Kept);
    if (up) {
      std::size_t i = Kept;
      while (i > 0 && exact.digits[i - 1] == 9) exact.digits[--i] = 0;
      if (i == 0) {
        exact.digits.insert(exact.digits.begin(), 1);
        exact.digits.pop_back();
        ++exact.pointExponent;
      } else {
        ++exact.digits[i - 1];
      }
    }
  }
  while (exact.digits.size() > 1 && exact.digits.back() == 0) {
    exact.digits.pop_back();
    ++exact.pointExponent;
  }
  return exact;
}

std::string Text(const Digits& digits, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to && i < digits.size(); ++i) text += static_cast<char>('0' + digits[i]);
  return text;
}

}  // namespace

std::string ReferenceFormat(float value) {
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0";
  const Exact d = RoundedToSeven(ExactValue(std::fabs(value)));
  const int k = static_cast<int>(d.digits.size());
  const int e = d.pointExponent;
  if (std::abs(e) <= 7 && k + e <= 7) {
    if (e >= 0) return sign + Text(d.digits, 0, d.digits.size()) + std::string(static_cast<std::size_t>(e), '0');
    const int whole = k + e;  // digits before the point
    if (whole <= 0)
      return sign + "." + std::string(static_cast<std::size_t>(-whole), '0') + Text(d.digits, 0, d.digits.size());
    return sign + Text(d.digits, 0, static_cast<std::size_t>(whole)) + "." +
           Text(d.digits, static_cast<std::size_t>(whole), d.digits.size());
  }
  const int scientific = e + k - 1;
  std::string text = sign + Text(d.digits, 0, 1);
  if (k > 1) text += "." + Text(d.digits, 1, d.digits.size());
  text += scientific < 0 ? "E-" : "E+";
  const std::string exponent = std::to_string(std::abs(scientific));
  return text + (exponent.size() < 2 ? "0" + exponent : exponent);
}

}  // namespace cantoplex::fuzz
