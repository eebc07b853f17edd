/*
 * Checks the text EndingBoxText makes of the messages told: the leading "cantoplex: " goes,
 * several messages are joined by newlines, one without that prefix stays whole, and an empty list
 * gives a general sentence.
 */
#include "hosts/window/EndingBox.h"

#include <gtest/gtest.h>

namespace cantoplex {
namespace {

TEST(EndingBoxTest, SaysWhatWasToldWithoutTheProgramsName) {
  const struct {
    std::vector<std::string> told;
    const char* text;
  } cases[] = {
      {{"cantoplex: error 5: Illegal function call"}, "error 5: Illegal function call"},
      {{"cantoplex: a file on channel 1 could not be completed: Disk full", "cantoplex: error 61: Disk full"},
       "a file on channel 1 could not be completed: Disk full\nerror 61: Disk full"},
      {{"something else"}, "something else"},
      {{}, "The program ended because of an error."},
  };
  for (const auto& c : cases) EXPECT_EQ(EndingBoxText(c.told), c.text);
}

}  // namespace
}  // namespace cantoplex
