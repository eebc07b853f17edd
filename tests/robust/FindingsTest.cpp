// Faults that the fuzz targets and the big-input tests found, each kept as
// the case that showed it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/FileSystem.h"
#include "console/TempFolder.h"
#include "hosts/script/Script.h"
#include "robust/ProgramRig.h"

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

// The Editor's word on a file it cannot hold was one line too long for its
// row: the fit check moved it down a row, where the next line overwrote it.
TEST(FindingsTest, TheEditorSaysWhyItRefusesAFileInFullAndLeavesTheFile) {
  const TempFolder folder;
  const std::string tooLong = CreatedMusicFile("BIG.SND", 751);
  folder.Put("BIG.SND", tooLong);
  ProgramRig rig("type 3\nkey Enter\ntype BIG\nkey Enter\n", SystemFileSystem(), folder.Path().string());
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.Row(7), " This file holds more than 750 notes: too many for the editor.");
  EXPECT_EQ(rig.Row(8), " It is left as it is.");
  EXPECT_EQ(rig.Row(9), " Press a key to return to the menu.");
  EXPECT_EQ(folder.Bytes("BIG.SND"), tooLong);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"BIG.SND"});
}

}  // namespace
}  // namespace cantoplex::testing
