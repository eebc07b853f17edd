#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Channels.h"
#include "console/Clock.h"
#include "console/Host.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "console/ToneQueue.h"

namespace cantoplex {

class FileSystem;

// The machine the program's logic is written against: the screen, the
// keyboard with its line input and key events, the tone generator, the file
// channels and the numbered errors. Every operation starts at a step
// boundary: it polls for key events first, so handlers run between steps.
//
// A failing operation does not return: it enters the error handler set with
// SetErrorHandler, which either has the failed step run again
// (RetryFailedStep) or ends the program (Terminate).
class Console {
 public:
  explicit Console(Host& host);
  Console(Host& host, FileSystem& fileSystem, std::string startFolder);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Screen.
  void SetScreenMode(int mode);
  void ClearScreen();
  void Locate(int row, int column);
  void SetColor(int foreground, int background);
  void PrintText(std::string_view text, bool lineEnd);
  void PrintNumber(std::int32_t value, bool lineEnd);
  void PrintNumber(float value, bool lineEnd);
  std::string NumberText(float value);
  int CursorRow();
  int CursorColumn();
  void DrawLine(double x1, double y1, double x2, double y2, int colour, LineShape shape);
  void SetPixel(double x, double y, int colour);

  // Keyboard.
  std::string PromptInput(std::string_view prompt);
  std::string ReadKey();
  void BindFunctionKey(int key, std::function<void()> handler);
  void EnableFunctionKey(int key);
  // Switches an event key off again: its presses are plain keys once more.
  void DisableFunctionKey(int key);
  void PollEvents();
  [[noreturn]] void AbortProgram();

  // Tones: frequency in hertz, length in clock ticks of 1/18.2 s.
  void Tone(int frequencyHz, float lengthTicks);

  // Files.
  void OpenFile(std::string_view name, int channel, FileMode mode);
  void WriteLine(int channel, std::string_view text);
  std::string ReadField(int channel);
  bool AtEndOfFile(int channel);
  // Whether only blanks are left, so that ReadField would find no field and
  // raise error 62: readers that end there instead ask first.
  bool NoFieldLeft(int channel);
  void CloseFile(int channel);
  void CloseAllFiles();
  // Opens a file for output whose new contents replace the old file only when
  // CloseFile closes that channel: any end of the program before that (F10,
  // Ctrl-Break, a closed window, an error) leaves the old file as it was.
  void OpenFileWholeOrNothing(std::string_view name, int channel);
  int FreeChannel();

  // Errors and the end.
  void SetErrorHandler(std::function<void(int errorNumber)> handler);
  // Runs a step that the error handler may run again; stepTag tells the
  // handler which step failed (FailedStepTag). Polls first, as every step.
  void RunStep(int stepTag, const std::function<void()>& step);
  int FailedStepTag() const { return failedStepTag_; }
  [[noreturn]] void RetryFailedStep();
  [[noreturn]] void Terminate();

  // For hosts and tests.
  const Screen& GetScreen() const { return screen_; }
  Keyboard& GetKeyboard() { return keyboard_; }
  Host& GetHost() { return host_; }

 private:
  template <typename Operation>
  auto Guarded(Operation&& operation) -> decltype(operation());
  [[noreturn]] void EnterErrorHandler(int number);
  [[noreturn]] void FatalReport(int number);
  [[noreturn]] void EndAsHostAsked();
  [[noreturn]] void StopOnBreak();
  void CheckBreakAndPause();
  void ServeOneEvent();
  void WaitUntil(SampleTime deadline, WaitReason reason);
  std::optional<std::string> NextLineKey();
  [[noreturn]] void End();
  void WaitForAnyKey();
  void Beep();
  void StopSound();
  void CloseChannelsQuietly();

  Host& host_;
  Screen screen_;
  Keyboard keyboard_;
  ToneQueue tones_;
  std::unique_ptr<Channels> channels_;

  std::function<void(int)> errorHandler_;
  bool errorHandlerRunning_ = false;
  int currentStepTag_ = 0;
  int failedStepTag_ = 0;
  bool ending_ = false;
};

}  // namespace cantoplex
