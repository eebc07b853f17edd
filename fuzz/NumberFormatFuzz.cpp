// The number format on arbitrary single-precision values (every bit pattern
// of four input bytes), held against an exact decimal reference. Infinities
// and NaN, which no operation of the program prints, only have to come out
// without a crash.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/NumberFormat.h"
#include "support/ExactDecimal.h"
#include "support/Require.h"

namespace {

std::string Described(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  char text[48];
  std::snprintf(text, sizeof text, "%.9g (bits %08x)", static_cast<double>(value), static_cast<unsigned>(bits));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cantoplex;
  for (std::size_t at = 0; at + sizeof(float) <= size; at += sizeof(float)) {
    float value = 0;
    std::memcpy(&value, data + at, sizeof value);
    const std::string text = FormatSingle(value);
    if (!std::isfinite(value)) continue;
    fuzz::Require(text == fuzz::ReferenceFormat(value),
                  "format of " + Described(value) + " is " + fuzz::ReferenceFormat(value) + ", not " + text);
  }
  return 0;
}
