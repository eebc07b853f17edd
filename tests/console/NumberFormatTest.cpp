/*
 * Checks the text made from single-precision and whole numbers, where a blank takes the place of
 * the sign unless the number is negative.
 */
#include <gtest/gtest.h>

#include "console/NumberFormat.h"

namespace cantoplex {
namespace {

TEST(NumberFormat, SingleValues) {
  const struct {
    float value;
    // Singles show at most seven digits. 9999999 still fits, but 12345678 is rounded to 1.234568
    // and gets an exponent. Small values stay plain while seven decimal places are enough:
    // .0000001 does, .00000015 would need eight and becomes 1.5E-07.
    const char* text;
  } cases[] = {
      {20.0f, " 20"},
      {-4.5f, "-4.5"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {100.0f, " 100"},
      {0.0f, " 0"},
      {-3.0f, "-3"},
      {4.5f, " 4.5"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.00000001f, " 1E-08"},
      {9999999.0f, " 9999999"},
      {0.05f, " .05"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {18200.001953125f, " 18200"},
      {3.64f, " 3.64"},
      {0.1f, " .1"},
      {1.0e20f, " 1E+20"},
      {1.0e-20f, " 1E-20"},
      {3.4028235e38f, " 3.402823E+38"},
      {1.0e-40f, " 9.999946E-41"},  // a denormal: its exact digits
      // Ties on the eighth digit go up, where round-half-even would not.
      {12345665.0f, " 1.234567E+07"},
      {12345675.0f, " 1.234568E+07"},
      {1.9999999f, " 2"},  // the carry runs through every digit
      {1234567.5f, " 1234568"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
}

TEST(NumberFormat, WholeNumbers) {
  EXPECT_EQ(FormatWholeNumber(0), " 0");
  EXPECT_EQ(FormatWholeNumber(20), " 20");
  EXPECT_EQ(FormatWholeNumber(-3), "-3");
  EXPECT_EQ(FormatWholeNumber(32767), " 32767");
  EXPECT_EQ(FormatWholeNumber(-32768), "-32768");
  EXPECT_EQ(FormatWholeNumber(100001), " 100001");
  // The magnitude of this value does not fit in an int32_t, so negating it in that type before
  // formatting would overflow.
  EXPECT_EQ(FormatWholeNumber(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace cantoplex
