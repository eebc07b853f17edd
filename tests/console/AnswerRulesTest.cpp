/*
 * Runs AnswerFromLine over a table of lines and checks the answer, or the empty optional that
 * refuses the line.
 */
#include <gtest/gtest.h>

#include "console/private/AnswerRules.h"

namespace cantoplex {
namespace {

TEST(AnswerFromLine, TakesTheAnswerOrRefusesTheLine) {
  // A comma is accepted only inside quotes. An opening quote may stay unclosed, but after a
  // closing one only blanks may follow. Leading tabs are dropped; a trailing one stays.
  const struct {
    const char* line;
    const char* answer;  // nullptr: refused
  } cases[] = {
      {"", ""},         {"  abc  ", "abc"},     {"\"a, b", "a, b"}, {"x\"", "x\""},
      {"a,b", nullptr}, {"a,", nullptr},        {",", nullptr},     {"\"a\" b", nullptr},
      {"\"a\"  ", "a"}, {"\"a\",b", nullptr},   {"\t\n 3", "3"},    {"3\t", "3\t"},
      {" 3 ", "3"},     {"my song", "my song"}, {"\"\"", ""},       {"\"", ""},
  };
  for (const auto& c : cases) {
    const auto answer = AnswerFromLine(c.line);
    if (c.answer == nullptr) {
      EXPECT_FALSE(answer.has_value()) << c.line;
    } else {
      ASSERT_TRUE(answer.has_value()) << c.line;
      EXPECT_EQ(*answer, c.answer) << c.line;
    }
  }
}

}  // namespace
}  // namespace cantoplex
