#include <gtest/gtest.h>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// A tune recorded in Create File plays back in Play File with the same
// frequencies and lengths, is changed in Edit File and plays back changed.
TEST(WholeProgram, RecordPlayEditAndPlayAgain) {
  const ProgramRun run(
      "type 1\nkey Enter\ntype song\nkey Enter\ntype qwe\nwait 1\nkey F4\nwait 0.1\ntype rp\nwait 1\ntype z\nwait 0.5\n"
      "type 2\nkey Enter\ntype song\nkey Enter\nwait 5\n"
      "type 3\nkey Enter\ntype SONG\nkey Enter\nwait 0.1\ntype 2\nkey Enter\ntype 392\nkey Enter\nwait 0.1\n"
      "type s\nwait 0.1\n"
      "type 2\nkey Enter\ntype song\nkey Enter\nwait 5\n");
  EXPECT_EQ(run.status, 0);
  // F4 pressed after the first three notes made the later ones 21 hundredths.
  const std::string recorded = "262/120 294/120 330/120 349/126 32000/126";
  const std::string changed = "262/120 392/120 330/120 349/126 32000/126";
  EXPECT_EQ(ToneSummary(run.tones), recorded + " " + recorded + " 32000/1188 " + changed + " 32000/1188");
  EXPECT_EQ(run.File("SONG.SND"), MusicFile("SONG.SND", {"262, 20", "392, 20", "330, 20", "349, 21", "32000, 21"}));
}

}  // namespace
}  // namespace cantoplex
