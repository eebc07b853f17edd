#include "player/FieldValue.h"

#include <cmath>

namespace cantoplex {

float FieldValue(std::string_view field) {
  float sum = 0.0f;
  const std::size_t length = field.size();
  for (std::size_t i = 0; i < length; ++i) {
    const char c = field[i];
    // A zero digit adds nothing; skipping it also keeps a power of ten that
    // is too large for single precision from turning the sum into NaN.
    if (c < '1' || c > '9') continue;
    const float place = std::pow(10.0f, static_cast<float>(length - 1 - i));
    sum += static_cast<float>(c - '0') * place;
  }
  return sum;
}

}  // namespace cantoplex
