#include "console/private/Runtime.h"

#include <cstdio>
#include <limits>

#include "console/private/Machine.h"
#include "console/private/ProgramEnd.h"

namespace cantoplex {
namespace {

// Thrown by RetryFailedStep; caught by the RunStep that ran the failed step.
struct StepRetry {};

constexpr SampleTime FarFuture = std::numeric_limits<SampleTime>::max() / 2;
// A key loop that finds no key lets the host sleep this long, or until a key
// arrives: the hosts wake at once for a key, so this only sets how often an
// idle loop turns (50 times a second).
constexpr SampleTime IdleSamples = SampleRateHz / 50;
// The pause before AbortProgram awaits its key, so that a key already on its
// way does not take the message away at once.
constexpr SampleTime AbortPauseSamples = SampleRateHz / 4;

}  // namespace

// ---- The run and its end ------------------------------------------------------

int Runtime::Run(const std::function<void()>& body) {
  try {
    body();
    End(0);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

// The sound stops with the program: the host closes its output at the end.
void Runtime::End(int status) {
  machine_.channels.CloseEveryChannelAtEnd();
  machine_.tones.Stop(machine_.host.Now());
  machine_.host.ProgramEnding();
  throw ProgramEnd{status};
}

void Runtime::Terminate() {
  if (handledError_) EndOnError(*handledError_);
  End(0);
}

// Told once the display has been handed back, where the user still sees it
// after the program's own screen has gone; the status says it to a caller.
void Runtime::EndOnError(ErrorNumber number) {
  machine_.host.Tell("cantoplex: error " + std::to_string(NumberOf(number)) + ": " + std::string(ErrorMessage(number)));
  End(1);
}

// As Quit does: every file closed, so that what was written so far stays.
// A file that cannot be completed makes it an end because of an error.
void Runtime::EndAsHostAsked() {
  try {
    machine_.channels.CloseAll();
  } catch (const ConsoleError& error) {
    EndOnError(error.number);
  }
  End(0);
}

void Runtime::StopSound() {
  const SampleTime now = machine_.host.Now();
  const bool sounding = machine_.tones.Sounding(now);
  machine_.tones.Stop(now);
  if (sounding) machine_.host.SoundStopped(now);
}

void Runtime::StopOnBreak() {
  machine_.keyboard.ClearBreak();
  machine_.keyboard.ClearStream();
  machine_.screen.PrintChars("*Break*");
  AbortProgram();
}

void Runtime::AbortProgram() {
  Screen& screen = machine_.screen;
  machine_.channels.CloseEveryChannelAtEnd();
  StopSound();
  screen.LineBreak();
  screen.PrintChars("Hit any key to return to system");
  WaitUntil(machine_.host.Now() + AbortPauseSamples, WaitReason::Tone);
  machine_.keyboard.ClearStream();
  WaitForAnyKey();
  screen.LineBreak();
  if (fatalError_) EndOnError(*fatalError_);
  End(0);
}

void Runtime::WaitForAnyKey() {
  const std::uint64_t before = machine_.keyboard.PressCount();
  while (machine_.keyboard.PressCount() == before) {
    if (machine_.host.Wait(WaitReason::Key, FarFuture) == WaitResult::EndRequested) return;
  }
}

// ---- Step boundaries and waits -------------------------------------------------

void Runtime::Check(WaitResult result) {
  if (result == WaitResult::EndRequested) EndAsHostAsked();
}

void Runtime::PollEvents() {
  Check(machine_.host.Pump());
  machine_.keyboard.CollectMarks();
  if (!errorHandlerRunning_) ServeOneEvent();
  CheckBreakAndPause();
}

void Runtime::ServeOneEvent() {
  Keyboard& keyboard = machine_.keyboard;
  const int key = keyboard.TakeEvent();
  if (key == 0) return;
  // The key is held while its handler runs, and released however it ends.
  struct Release {
    Keyboard& keyboard;
    int key;
    ~Release() { keyboard.Release(key); }
  } release{keyboard, key};
  // A copy: the handler may bind its own key anew while it runs.
  const std::function<void()> handler = keyboard.Handler(key);
  if (handler) handler();
}

void Runtime::CheckBreakAndPause() {
  Keyboard& keyboard = machine_.keyboard;
  if (keyboard.BreakPending()) StopOnBreak();
  if (!keyboard.PauseNoted()) return;
  keyboard.Halt();
  while (keyboard.Halted()) {
    Check(machine_.host.Wait(WaitReason::Key, FarFuture));
    if (keyboard.BreakPending()) StopOnBreak();
  }
}

// One wait on the host, through which the presses go on being collected
// and Ctrl-Break stops the program at once.
void Runtime::WaitOnce(WaitReason reason, SampleTime deadline) {
  Check(machine_.host.Wait(reason, deadline));
  machine_.keyboard.CollectMarks();
  if (machine_.keyboard.BreakPending()) StopOnBreak();
}

void Runtime::WaitUntil(SampleTime deadline, WaitReason reason) {
  while (machine_.host.Now() < deadline) WaitOnce(reason, deadline);
}

void Runtime::Idle() { WaitOnce(WaitReason::Idle, machine_.host.Now() + IdleSamples); }

std::optional<std::string> Runtime::NextLineKey() {
  Keyboard& keyboard = machine_.keyboard;
  for (;;) {
    Check(machine_.host.Pump());
    keyboard.CollectMarks();
    if (keyboard.BreakPending()) return std::nullopt;
    if (auto key = keyboard.TakeKey()) return key;
    Check(machine_.host.Wait(WaitReason::Key, FarFuture));
  }
}

// ---- Errors --------------------------------------------------------------------

void Runtime::SetErrorHandler(std::function<void(ErrorNumber)> handler) { errorHandler_ = std::move(handler); }

void Runtime::RunStep(int stepTag, const std::function<void()>& step) {
  for (;;) {
    PollEvents();
    const int outer = currentStepTag_;
    currentStepTag_ = stepTag;
    try {
      step();
      currentStepTag_ = outer;
      return;
    } catch (const StepRetry&) {
      currentStepTag_ = outer;
    } catch (...) {
      currentStepTag_ = outer;
      throw;
    }
  }
}

void Runtime::EnterErrorHandler(ErrorNumber number) {
  if (!errorHandler_ || errorHandlerRunning_) FatalReport(number);
  errorHandlerRunning_ = true;
  handledError_ = number;
  failedStepTag_ = currentStepTag_;
  errorHandler_(number);
  // The handler must either run the step again or end the program; the
  // program cannot go on after a step that failed.
  FatalReport(ErrorNumber::NoResume);
}

void Runtime::RetryFailedStep() {
  if (!errorHandlerRunning_ || failedStepTag_ == 0) FatalReport(ErrorNumber::ResumeWithoutError);
  errorHandlerRunning_ = false;
  handledError_.reset();
  throw StepRetry{};
}

void Runtime::FatalReport(ErrorNumber number) {
  fatalError_ = number;
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", 0x1000 + (failedStepTag_ & 0xFF), NumberOf(number) & 0xFFFF);
  Screen& screen = machine_.screen;
  screen.LineBreak();
  screen.PrintChars(std::string(ErrorMessage(number)) + " in line 0 of module CANTOPLEX at address " + address);
  screen.LineBreak();
  AbortProgram();
}

}  // namespace cantoplex
