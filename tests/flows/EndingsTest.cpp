#include <gtest/gtest.h>

#include <string>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// How the program ends tells a caller whether it went well: status 0 for
// every end the user asked for, 1 with the error on standard error for an
// end because of an error.
TEST(Endings, TheStatusAndStandardErrorTellHowTheProgramEnded) {
  const struct {
    const char* name;
    std::string script;
    int status;
    const char* errors;
  } cases[] = {
      {"Quit", "type 4\nkey Enter\n", 0, ""},
      {"F10", "key F10\n", 0, ""},
      {"Ctrl-Break", "wait 0.1\nkey Ctrl+Break\nwait 0.5\nkey x\n", 0, ""},
      {"the end of the script", "type 1\n", 0, ""},
      {"the error handler", "type 2\nkey Enter\ntype low\nkey Enter\nwait 1\n", 1,
       "cantoplex: error 5: Illegal function call\n"},
      {"a missing folder", "type 1\nkey Enter\ntype no\\x\nkey Enter\nwait 1\n", 1,
       "cantoplex: error 76: Path not found\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run({{"LOW.SND", MusicFile("LOW.SND", {"20, 20"})}}, c.script);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.errors, c.errors) << c.name;
  }
}

}  // namespace
}  // namespace cantoplex
