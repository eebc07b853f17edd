/*
 * Checks what becomes of an error raised by a console call: a handler may have the failed step run
 * again, and otherwise a fatal report ends the program. Each test runs a small program inside a
 * ConsoleRig and, once Run has returned, reads the log, the screen rows or the exit status.
 */
#include <gtest/gtest.h>

#include "console/PcKeys.h"
#include "support/ConsoleRig.h"

namespace cantoplex {
namespace {

using testing::ConsoleRig;

constexpr int LocateStep = 7;

TEST(Errors, RetryRunsTheFailedStepAgainWithTheValuesAsTheyAreNow) {
  ConsoleRig rig("wait 1");
  // Row 26 makes Locate fail. The handler and the step both refer to this variable, so the retry
  // sees the 5 the handler puts here.
  int row = 26;
  std::string log;
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.BindFunctionKey(1, [&] { log += "F1 "; });
    console.EnableFunctionKey(1);
    console.SetErrorHandler([&](ErrorNumber number) {
      log += "error " + std::to_string(NumberOf(number)) + " in step " + std::to_string(console.FailedStepTag()) + " ";
      console.PollEvents();  // no event is served while the handler runs
      console.GetKeyboard().Press(PressForKey(PcKey::F1, {}));
      row = 5;
      console.RetryFailedStep();
    });
    // The tag comes back through FailedStepTag, which is how the 7 gets into the log.
    console.RunStep(LocateStep, [&] { console.Locate(row, 3); });
    log += "went on";
  });
  // The F1 pressed in the handler was served at the poll before the retry.
  EXPECT_EQ(log, "error 5 in step 7 F1 went on");
  EXPECT_EQ(rig.console.GetScreen().RawRow(), 5);
  EXPECT_EQ(rig.console.GetScreen().RawColumn(), 3);
}

TEST(Errors, WithoutAHandlerTheFatalReportAndTheKeyPromptEndTheProgram) {
  ConsoleRig rig("wait 1\nkey x");
  const int status = rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    console.Locate(30, 1);
  });
  EXPECT_EQ(status, 1);  // an end because of an error
  EXPECT_EQ(rig.host.Told(), std::vector<std::string>{"cantoplex: error 5: Illegal function call"});
  EXPECT_EQ(rig.Row(2), "Illegal function call in line 0 of module CANTOPLEX at address 1000:0005");
  EXPECT_EQ(rig.Row(3), "");
  EXPECT_EQ(rig.Row(4), "Hit any key to return to system");
  EXPECT_EQ(rig.Seconds(), 1.0);  // it waited for the key
}

TEST(Errors, AnErrorInsideTheHandlerIsFatal) {
  ConsoleRig rig("");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    // Tone refuses these values, so a second error arises while the first is being handled.
    console.SetErrorHandler([&](ErrorNumber) { console.Tone(1, 1.0f); });
    console.Locate(1, 99);
  });
  EXPECT_EQ(rig.Row(2), "Illegal function call in line 0 of module CANTOPLEX at address 1000:0005");
}

TEST(Errors, RetryOutsideAStepIsFatal) {
  ConsoleRig rig("");
  rig.Run([&](Console& console) {
    console.SetScreenMode(9);
    // Locate was called without RunStep, so there is nothing to run again, and the report names
    // this new error instead of Locate's.
    console.SetErrorHandler([&](ErrorNumber) { console.RetryFailedStep(); });
    console.Locate(1, 99);
  });
  EXPECT_EQ(rig.Row(2).substr(0, 20), "RESUME without error");
}

}  // namespace
}  // namespace cantoplex
