/*
 * Checks how NumericValue reads text: blanks, tabs and line ends are skipped, the longest
 * beginning that forms a number counts, and text that begins with none gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/NumericValue.h"

namespace cantoplex {
namespace {

// A bare & means octal, so &17 is 8 + 7 = 15; &HFFFF is -1 as a signed 16-bit value.
TEST(NumericValue, TakesTheLongestBeginningThatIsANumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"440", 440}, {"", 0},        {"abc", 0},       {"20", 20},     {"-20", -20},   {"+7", 7},
      {"2.5", 2.5}, {".5", 0.5},    {"1E3", 1000},    {"1D3", 1000},  {"1e-2", 0.01}, {"2E", 2},
      {"2E+", 2},   {"4 4 0", 440}, {"\t4\r\n5", 45}, {"12abc", 12},  {"0440", 440},  {"&H1F", 31},
      {"&h10", 16}, {"&O17", 15},   {"&17", 15},      {"&HFFFF", -1}, {"&H", 0},      {"&8", 0},
      {"- 3", -3},  {"1.2.3", 1.2}, {"3,4", 3},       {"--3", 0},     {".", 0},       {"1 E 2", 100},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(NumericValue, HugeExponentIsInfiniteNotAnError) {
  EXPECT_TRUE(std::isinf(NumericValue("1E999")));
  EXPECT_EQ(NumericValue("1E-999"), 0.0);
}

}  // namespace
}  // namespace cantoplex
