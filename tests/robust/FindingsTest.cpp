// Faults that the fuzz targets found, each kept as the case that showed it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/script/Script.h"

namespace cantoplex::testing {
namespace {

// Waits that took the clock past what 64 bits of samples hold overflowed
// while the script was read (1e14 seconds twice), or turned a huge number of
// seconds into samples without a defined result (1e300).
TEST(FindingsTest, AScriptCannotWaitBeyondABillionSeconds) {
  const struct {
    const char* script;
    int refusedLine;  // 0: read
  } cases[] = {
      {"wait 1e300\nkey Enter\n", 1},
      {"wait 1e14\nkey Enter\nwait 1e14\nkey Enter\n", 1},
      {"wait 6e8\nkey Enter\nwait 6e8\nkey Enter\n", 3},
      {"wait 1e9\nkey Enter\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    try {
      const std::vector<ScriptLine> lines = ParseScript(c.script);
      EXPECT_EQ(c.refusedLine, 0);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].moment, SecondsToSamples(1e9));
    } catch (const ScriptParseError& error) {
      EXPECT_EQ(error.lineNumber, c.refusedLine) << error.message;
    }
  }
}

}  // namespace
}  // namespace cantoplex::testing
