#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "console/Errors.h"
#include "console/FileMode.h"
#include "console/LineShape.h"

namespace cantoplex {

class FileSystem;
class Host;
class Keyboard;
class Runtime;
class Screen;
struct Machine;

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
  // Files are named relative to the folder the process was started in.
  explicit Console(Host& host);
  Console(Host& host, FileSystem& fileSystem, std::string startFolder);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs the program's body until the program ends, however it ends, and
  // gives the exit status. A body that returns ends the program as
  // Terminate does.
  int Run(const std::function<void()>& body);

  // Screen.
  void SetScreenMode(int mode);
  void ClearScreen();
  void Locate(int row, int column);
  void SetColor(int foreground, int background);
  void PrintText(std::string_view text, bool lineEnd);
  // PrintText for text read from a file: every character is drawn as its
  // glyph, so a control code in it shows instead of moving the cursor,
  // clearing the screen or beeping.
  void PrintGlyphs(std::string_view text, bool lineEnd);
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

  // One step of a flow or a handler that reads or changes state a handler
  // may change (an assignment, a test, an operation whose arguments read
  // such state): a step boundary first, then the step, so that the step
  // sees what the handlers served at that boundary left. Gives what the
  // step gives.
  template <typename Body>
  decltype(auto) Step(Body&& body) {
    PollEvents();
    return std::forward<Body>(body)();
  }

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
  void SetErrorHandler(std::function<void(ErrorNumber)> handler);
  // Runs a step that the error handler may run again; stepTag tells the
  // handler which step failed (FailedStepTag). Polls first, as every step.
  void RunStep(int stepTag, const std::function<void()>& step);
  int FailedStepTag() const;
  [[noreturn]] void RetryFailedStep();
  // Ends the program: every file closed, the sound stopped. Status 0, or 1
  // when the error handler ends the program because of its error.
  [[noreturn]] void Terminate();

  // For hosts and tests.
  const Screen& GetScreen() const;
  Keyboard& GetKeyboard();
  Host& GetHost();

 private:
  template <typename Operation>
  auto Guarded(Operation&& operation) -> decltype(operation());
  void Beep();

  std::unique_ptr<Machine> machine_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace cantoplex
