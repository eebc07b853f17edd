#include "console/Console.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include "console/AnswerRules.h"
#include "console/Errors.h"
#include "console/FileSystem.h"
#include "console/Host.h"
#include "console/LineEditor.h"
#include "console/NumberFormat.h"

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

constexpr int BeepFrequencyHz = 800;
constexpr int BeepPeriods = 146;  // about a quarter of a second

constexpr int ErrorNoResume = 19;
constexpr int ErrorResumeWithoutError = 20;

std::string StartFolder() {
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

}  // namespace

Console::Console(Host& host) : Console(host, SystemFileSystem(), StartFolder()) {}

Console::Console(Host& host, FileSystem& fileSystem, std::string startFolder)
    : host_(host),
      channels_(std::make_unique<Channels>(fileSystem, std::move(startFolder),
                                           [&host](std::string_view line) { host.Tell(line); })) {
  screen_.onBeep = [this] { Beep(); };
  host_.Attach(screen_, keyboard_);
}

Console::~Console() = default;

template <typename Operation>
auto Console::Guarded(Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const ConsoleError& error) {
    EnterErrorHandler(error.number);
  }
}

// ---- Screen ---------------------------------------------------------------

void Console::SetScreenMode(int mode) {
  PollEvents();
  Guarded([&] { screen_.SetMode(mode); });
}

void Console::ClearScreen() {
  PollEvents();
  screen_.Clear();
}

void Console::Locate(int row, int column) {
  PollEvents();
  Guarded([&] { screen_.Locate(row, column); });
}

void Console::SetColor(int foreground, int background) {
  PollEvents();
  Guarded([&] { screen_.SetColor(foreground, background); });
}

void Console::PrintText(std::string_view text, bool lineEnd) {
  PollEvents();
  screen_.PrintItem(text, lineEnd);
}

void Console::PrintNumber(std::int32_t value, bool lineEnd) {
  PollEvents();
  screen_.PrintItem(FormatWholeNumber(value) + " ", lineEnd);
}

void Console::PrintNumber(float value, bool lineEnd) {
  PollEvents();
  screen_.PrintItem(FormatSingle(value) + " ", lineEnd);
}

std::string Console::NumberText(float value) {
  PollEvents();
  return FormatSingle(value);
}

int Console::CursorRow() {
  PollEvents();
  return screen_.CursorRow();
}

int Console::CursorColumn() {
  PollEvents();
  return screen_.CursorColumn();
}

void Console::DrawLine(double x1, double y1, double x2, double y2, int colour, LineShape shape) {
  PollEvents();
  Guarded([&] { screen_.DrawLine(x1, y1, x2, y2, colour, shape); });
}

void Console::SetPixel(double x, double y, int colour) {
  PollEvents();
  Guarded([&] { screen_.SetPixel(x, y, colour); });
}

// ---- Keyboard ---------------------------------------------------------------

void Console::PollEvents() {
  if (host_.Pump() == WaitResult::EndRequested) EndAsHostAsked();
  keyboard_.CollectMarks();
  if (!errorHandlerRunning_) ServeOneEvent();
  CheckBreakAndPause();
}

void Console::ServeOneEvent() {
  const int key = keyboard_.TakeEvent();
  if (key == 0) return;
  // The key is held while its handler runs, and released however it ends.
  struct Release {
    Keyboard& keyboard;
    int key;
    ~Release() { keyboard.Release(key); }
  } release{keyboard_, key};
  // A copy: the handler may bind its own key anew while it runs.
  const std::function<void()> handler = keyboard_.Handler(key);
  if (handler) handler();
}

void Console::CheckBreakAndPause() {
  if (keyboard_.BreakPending()) StopOnBreak();
  while (keyboard_.Paused()) {
    if (host_.Wait(WaitReason::Key, FarFuture) == WaitResult::EndRequested) EndAsHostAsked();
    if (keyboard_.BreakPending()) StopOnBreak();
  }
}

void Console::BindFunctionKey(int key, std::function<void()> handler) {
  PollEvents();
  keyboard_.Bind(key, std::move(handler));
}

void Console::EnableFunctionKey(int key) {
  PollEvents();
  keyboard_.Enable(key);
}

void Console::DisableFunctionKey(int key) {
  PollEvents();
  keyboard_.Disable(key);
}

std::string Console::ReadKey() {
  PollEvents();
  if (auto key = keyboard_.TakeKey()) return *key;
  if (host_.Wait(WaitReason::Idle, host_.Now() + IdleSamples) == WaitResult::EndRequested) EndAsHostAsked();
  keyboard_.CollectMarks();
  if (keyboard_.BreakPending()) StopOnBreak();
  return {};
}

std::optional<std::string> Console::NextLineKey() {
  for (;;) {
    if (host_.Pump() == WaitResult::EndRequested) EndAsHostAsked();
    keyboard_.CollectMarks();
    if (keyboard_.BreakPending()) return std::nullopt;
    if (auto key = keyboard_.TakeKey()) return key;
    if (host_.Wait(WaitReason::Key, FarFuture) == WaitResult::EndRequested) EndAsHostAsked();
  }
}

std::string Console::PromptInput(std::string_view prompt) {
  PollEvents();
  for (;;) {
    screen_.PrintChars(prompt);
    screen_.PrintChars("? ");
    LineEditor editor(screen_, [this] { return NextLineKey(); }, [this] { Beep(); });
    const std::optional<std::string> line = editor.ReadLine();
    if (!line) StopOnBreak();
    if (auto answer = AnswerFromLine(*line)) return *answer;
    screen_.LineBreak();
    screen_.PrintChars("Redo from start");
    screen_.LineBreak();
  }
}

void Console::StopOnBreak() {
  keyboard_.ClearBreak();
  keyboard_.ClearStream();
  screen_.PrintChars("*Break*");
  AbortProgram();
}

void Console::AbortProgram() {
  CloseChannelsQuietly();
  StopSound();
  screen_.LineBreak();
  screen_.PrintChars("Hit any key to return to system");
  WaitUntil(host_.Now() + AbortPauseSamples, WaitReason::Tone);
  keyboard_.ClearStream();
  WaitForAnyKey();
  screen_.LineBreak();
  End();
}

void Console::WaitForAnyKey() {
  const std::uint64_t before = keyboard_.PressCount();
  while (keyboard_.PressCount() == before) {
    if (host_.Wait(WaitReason::Key, FarFuture) == WaitResult::EndRequested) return;
  }
}

// ---- Waiting and sound --------------------------------------------------------

void Console::WaitUntil(SampleTime deadline, WaitReason reason) {
  while (host_.Now() < deadline) {
    if (host_.Wait(reason, deadline) == WaitResult::EndRequested) EndAsHostAsked();
    keyboard_.CollectMarks();
    if (keyboard_.BreakPending()) StopOnBreak();
  }
}

void Console::Tone(int frequencyHz, float lengthTicks) {
  PollEvents();
  Guarded([&] {
    if (tone_rules::LengthRefused(lengthTicks)) Raise(ErrorNumber::IllegalFunctionCall);
    if (lengthTicks == 0) {
      tones_.Stop(host_.Now());
      host_.SoundStopped(host_.Now());
      return;
    }
    const int units = tone_rules::LengthUnits(lengthTicks);
    if (units == 0) return;
    WaitUntil(tones_.ReadyAt() - host_.AudioLeadSamples(), WaitReason::Tone);
    if (!tone_rules::PitchAccepted(frequencyHz)) Raise(ErrorNumber::IllegalFunctionCall);
    host_.ToneQueued(tones_.Add(host_.Now(), frequencyHz, tone_rules::UnitsToPeriods(units)));
  });
}

// The beep of character 7 and of the line editor sounds after every queued
// tone; the program does not wait for the beep itself.
void Console::Beep() {
  WaitUntil(tones_.QuietAt(), WaitReason::Tone);
  host_.ToneQueued(tones_.Add(host_.Now(), BeepFrequencyHz, BeepPeriods));
}

void Console::StopSound() {
  const SampleTime now = host_.Now();
  if (tones_.Sounding(now)) {
    tones_.Stop(now);
    host_.SoundStopped(now);
  } else {
    tones_.Stop(now);
  }
}

// ---- Files ----------------------------------------------------------------------

void Console::OpenFile(std::string_view name, int channel, FileMode mode) {
  PollEvents();
  Guarded([&] { channels_->Open(name, channel, mode); });
}

void Console::WriteLine(int channel, std::string_view text) {
  PollEvents();
  Guarded([&] { channels_->WriteLine(channel, text); });
}

std::string Console::ReadField(int channel) {
  PollEvents();
  return Guarded([&] { return channels_->ReadField(channel); });
}

bool Console::AtEndOfFile(int channel) {
  PollEvents();
  return Guarded([&] { return channels_->AtEndOfFile(channel); });
}

bool Console::NoFieldLeft(int channel) {
  PollEvents();
  return Guarded([&] { return channels_->NoFieldLeft(channel); });
}

void Console::CloseFile(int channel) {
  PollEvents();
  Guarded([&] { channels_->Close(channel); });
}

void Console::CloseAllFiles() {
  PollEvents();
  Guarded([&] { channels_->CloseAll(); });
}

void Console::OpenFileWholeOrNothing(std::string_view name, int channel) {
  PollEvents();
  Guarded([&] {
    channels_->Open(name, channel, FileMode::Output);
    channels_->SetWholeOrNothing(channel);
  });
}

int Console::FreeChannel() {
  PollEvents();
  return channels_->FreeChannel();
}

void Console::CloseChannelsQuietly() {
  for (int channel = 1; channel <= Channels::MaxChannel; ++channel) {
    if (!channels_->IsOpen(channel)) continue;
    try {
      channels_->CloseAtEnd(channel);
    } catch (const ConsoleError& error) {
      host_.Tell("cantoplex: a file on channel " + std::to_string(channel) +
                 " could not be completed: " + std::string(ErrorMessage(error.number)));
    }
  }
}

// ---- Errors and the end -----------------------------------------------------------

void Console::SetErrorHandler(std::function<void(int)> handler) {
  PollEvents();
  errorHandler_ = std::move(handler);
}

void Console::RunStep(int stepTag, const std::function<void()>& step) {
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

void Console::EnterErrorHandler(int number) {
  if (!errorHandler_ || errorHandlerRunning_) FatalReport(number);
  errorHandlerRunning_ = true;
  failedStepTag_ = currentStepTag_;
  errorHandler_(number);
  // The handler must either run the step again or end the program; the
  // program cannot go on after a step that failed.
  FatalReport(ErrorNoResume);
}

void Console::RetryFailedStep() {
  if (!errorHandlerRunning_ || failedStepTag_ == 0) FatalReport(ErrorResumeWithoutError);
  errorHandlerRunning_ = false;
  throw StepRetry{};
}

void Console::FatalReport(int number) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", 0x1000 + (failedStepTag_ & 0xFF), number & 0xFFFF);
  screen_.LineBreak();
  screen_.PrintChars(std::string(ErrorMessage(number)) + " in line 0 of module CANTOPLEX at address " + address);
  screen_.LineBreak();
  AbortProgram();
}

void Console::EndAsHostAsked() {
  if (ending_) End();
  ending_ = true;
  CloseAllFiles();
  Terminate();
}

void Console::Terminate() { End(); }

// The sound stops with the program: the host closes its output at the end.
void Console::End() {
  CloseChannelsQuietly();
  tones_.Stop(host_.Now());
  host_.ProgramEnding();
  throw ProgramEnd{0};
}

}  // namespace cantoplex
