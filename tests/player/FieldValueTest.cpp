/*
 * Pins down how FieldValue turns text into a float: characters count by decimal place, and one
 * that is not a digit holds its place as a zero, so "2.5" gives 205 and "-20" gives 20.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "player/FieldValue.h"

namespace cantoplex {
namespace {

TEST(FieldValue, ReadsEveryCharacterAsADigit) {
  const struct {
    const char* field;
    float value;
  } cases[] = {
      {"440", 440}, {"0440", 440},    {"4 4", 404}, {"2.5", 205}, {"-20", 20}, {"", 0},
      {"020", 20},  {"32000", 32000}, {";", 0},     {"abc", 0},   {"9", 9},    {"12345678", 12345678},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.field), c.value) << c.field;
}

TEST(FieldValue, HugeFieldsStayNumbers) {
  EXPECT_EQ(FieldValue(std::string(60, '0')), 0.0f);  // no NaN from 0 x infinity
  EXPECT_TRUE(std::isinf(FieldValue("1" + std::string(60, '0'))));
  EXPECT_FALSE(std::isnan(FieldValue("1" + std::string(60, 'x') + "5")));
}

}  // namespace
}  // namespace cantoplex
