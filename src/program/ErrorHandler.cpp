#include "program/ErrorHandler.h"

#include "music/FileNamePrompt.h"
#include "shell/StepTag.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {

namespace {

constexpr int TextMode = 0;

// The name the failed open used, or none when 53 came from a step that no
// flow marked for a retry; the handler then treats it as any other error.
std::string* NameOfFailedOpen(Program& program) {
  switch (static_cast<StepTag>(program.console.FailedStepTag())) {
    case StepTag::OpenPlayFile: return &program.state.fileName;
    case StepTag::OpenEditFile: return &program.state.editFileName;
    case StepTag::None: break;
  }
  return nullptr;
}

[[noreturn]] void AskAgainAndRetry(Program& program, std::string& name) {
  Console& console = program.console;
  console.Locate(screen_layout::FlowRow, screen_layout::TextColumn);
  console.PrintText("Bad File Name", true);
  name = AskFileName(console, FileNameForm::ReAsk);
  console.RetryFailedStep();
}

[[noreturn]] void ReportAndEnd(Console& console, ErrorNumber number) {
  console.SetScreenMode(TextMode);
  console.PrintText("Error :", false);
  console.PrintNumber(static_cast<std::int32_t>(NumberOf(number)), true);
  console.PrintText("Attempting to return to dos...", true);
  console.Terminate();
}

}  // namespace

void ErrorHandler(Program& program, ErrorNumber number) {
  if (number == ErrorNumber::FileNotFound) {
    if (std::string* name = NameOfFailedOpen(program)) AskAgainAndRetry(program, *name);
  }
  ReportAndEnd(program.console, number);
}

}  // namespace cantoplex
