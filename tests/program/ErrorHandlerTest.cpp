#include <gtest/gtest.h>

#include <string>

#include "program/ErrorHandler.h"
#include "program/MainMenu.h"
#include "shell/ShellRig.h"
#include "shell/StatusLine.h"
#include "shell/StepTag.h"

namespace cantoplex {
namespace {

using testing::ShellRig;
using testing::WriteWholeFile;

// The program's handler and F2 and F10 as start-up binds them, and an open
// for input that a test can watch being run again.
struct HandlerRig : ShellRig {
  explicit HandlerRig(std::string_view script) : ShellRig(script) {
    WriteWholeFile(folder.File("THERE.SND"), "; a tune\r\n440, 20\r\n");
    program.state.fileName = "NOSUCH.SND";
    program.state.editFileName = "nosuch.SND";
  }

  // Opens the name the flow marked by `tag` uses, as that flow would; logs
  // every attempt with the octave it saw, and "opened" once an open worked.
  bool RunOpen(StepTag tag) {
    std::string& name = tag == StepTag::OpenEditFile ? program.state.editFileName : program.state.fileName;
    return Run([&] {
      StartScreen();
      console.SetErrorHandler([this](ErrorNumber number) { ErrorHandler(program, number); });
      console.BindFunctionKey(2, [this] { OctaveUp(console, program.state); });
      console.BindFunctionKey(10, [this] { Quit(program); });
      console.EnableFunctionKey(2);
      console.EnableFunctionKey(10);
      console.RunStep(static_cast<int>(tag), [&] {
        log += "try octave " + std::to_string(program.state.octave) + "; ";
        console.OpenFile(name, 2, FileMode::Input);
        log += "opened " + name;
      });
    });
  }

  std::string log;
};

TEST(ErrorHandler, AMissingFileIsAskedForAgainAndTheOpenRunsWithTheNewName) {
  const struct {
    StepTag tag;
    bool editor;
  } flows[] = {{StepTag::OpenPlayFile, false}, {StepTag::OpenEditFile, true}};
  for (const auto& flow : flows) {
    HandlerRig rig("type there\nkey Enter\n");
    const ProgramState& state = rig.program.state;
    EXPECT_FALSE(rig.RunOpen(flow.tag));
    EXPECT_EQ(rig.log, "try octave 4; try octave 4; opened THERE.SND");
    EXPECT_EQ(state.fileName, flow.editor ? "NOSUCH.SND" : "THERE.SND");
    EXPECT_EQ(state.editFileName, flow.editor ? "THERE.SND" : "nosuch.SND");
    EXPECT_EQ(rig.Row(6), " File name to read from? there");
    EXPECT_EQ(rig.Row(7), " Bad File Name");
  }
}

TEST(ErrorHandler, ASecondMissingNameIsAskedForAgainAndADotRefused) {
  HandlerRig rig("type gone\nkey Enter\ntype there.snd\nkey Enter\ntype there\nkey Enter\n");
  EXPECT_FALSE(rig.RunOpen(StepTag::OpenPlayFile));
  EXPECT_EQ(rig.log, "try octave 4; try octave 4; try octave 4; opened THERE.SND");
  EXPECT_EQ(rig.Row(6), " File name to read from? there");
}

// Function keys wait while the handler runs and act before the retry.
TEST(ErrorHandler, AFunctionKeyAtItsPromptActsBeforeTheRetry) {
  HandlerRig rig("type there\nkey F2 Enter\n");
  EXPECT_FALSE(rig.RunOpen(StepTag::OpenPlayFile));
  EXPECT_EQ(rig.log, "try octave 4; try octave 5; opened THERE.SND");
  EXPECT_EQ(rig.Row(23), " Octave: 5     Duration: 20 /100 sec   Curent Note: 1");
}

TEST(ErrorHandler, F10AtItsPromptEndsTheProgramWithoutTheRetry) {
  HandlerRig rig("type there\nkey F10 Enter\n");
  EXPECT_TRUE(rig.RunOpen(StepTag::OpenPlayFile));
  EXPECT_EQ(rig.log, "try octave 4; ");
}

// Any other error, and a missing file that no flow marked for a retry, end
// the program on the text screen with the number.
TEST(ErrorHandler, OtherErrorsShowTheNumberInTextModeAndEnd) {
  const struct {
    std::string name;
    ErrorNumber number;
    std::function<void(Console&)> failingStep;
  } cases[] = {
      {"Locate off the screen", ErrorNumber::IllegalFunctionCall, [](Console& console) { console.Locate(26, 1); }},
      {"Tone below 37 Hz", ErrorNumber::IllegalFunctionCall, [](Console& console) { console.Tone(16, 3.64f); }},
      {"unmarked open", ErrorNumber::FileNotFound,
       [](Console& console) { console.OpenFile("NOSUCH.SND", 1, FileMode::Input); }},
      {"read on a closed channel", ErrorNumber::BadFileNameOrNumber, [](Console& console) { console.ReadField(3); }},
  };
  for (const auto& c : cases) {
    ShellRig rig("");
    std::string log;
    const bool ended = rig.Run([&] {
      rig.StartScreen();
      rig.console.SetErrorHandler([&](ErrorNumber number) { ErrorHandler(rig.program, number); });
      c.failingStep(rig.console);
      log += "went on";
    });
    EXPECT_TRUE(ended) << c.name;
    EXPECT_EQ(log, "") << c.name;
    EXPECT_EQ(rig.console.GetScreen().Mode(), 0) << c.name;
    EXPECT_EQ(rig.Row(1), "Error : " + std::to_string(NumberOf(c.number))) << c.name;
    EXPECT_EQ(rig.Row(2), "Attempting to return to dos...") << c.name;
    EXPECT_EQ(rig.Row(3), "") << c.name;
  }
}

}  // namespace
}  // namespace cantoplex
