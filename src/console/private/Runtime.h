#pragma once

#include <functional>
#include <optional>
#include <string>

#include "console/Clock.h"
#include "console/Errors.h"
#include "console/Host.h"

namespace cantoplex {

struct Machine;

// How the program runs from its first step to its end: the polls at the
// step boundaries that run the key-event handlers, the break and pause keys,
// the waits, the error handler with its step retry, the fatal report and
// every way of ending. The console's operations call it; nothing in it
// calls back into the console, so nothing here is entered twice.
class Runtime {
 public:
  explicit Runtime(Machine& machine) : machine_(machine) {}

  int Run(const std::function<void()>& body);

  // A step boundary: takes the host's input, serves one queued key event,
  // and stops on a break or holds on a pause.
  void PollEvents();

  // Waits on the host until the moment, keeping watch for Ctrl-Break;
  // no handler runs meanwhile.
  void WaitUntil(SampleTime deadline, WaitReason reason);
  // The next key for the line editor; none when Ctrl-Break was pressed.
  std::optional<std::string> NextLineKey();
  // A key loop found no key: lets the host idle a short while.
  void Idle();

  void SetErrorHandler(std::function<void(ErrorNumber)> handler);
  [[noreturn]] void EnterErrorHandler(ErrorNumber number);
  void RunStep(int stepTag, const std::function<void()>& step);
  int FailedStepTag() const { return failedStepTag_; }
  [[noreturn]] void RetryFailedStep();

  [[noreturn]] void StopOnBreak();
  [[noreturn]] void AbortProgram();
  // The end the program asks for. Inside the error handler it is an end
  // because of the error: status 1, and the error told to the user.
  [[noreturn]] void Terminate();
  [[noreturn]] void End(int status);

 private:
  void ServeOneEvent();
  void CheckBreakAndPause();
  void Check(WaitResult result);
  void WaitOnce(WaitReason reason, SampleTime deadline);
  [[noreturn]] void EndAsHostAsked();
  [[noreturn]] void FatalReport(ErrorNumber number);
  [[noreturn]] void EndOnError(ErrorNumber number);
  void WaitForAnyKey();
  void StopSound();

  Machine& machine_;
  std::function<void(ErrorNumber)> errorHandler_;
  bool errorHandlerRunning_ = false;
  int currentStepTag_ = 0;
  int failedStepTag_ = 0;
  // The error the handler was entered with, while it runs.
  std::optional<ErrorNumber> handledError_;
  // The error whose fatal report AbortProgram is ending the program for.
  std::optional<ErrorNumber> fatalError_;
};

}  // namespace cantoplex
