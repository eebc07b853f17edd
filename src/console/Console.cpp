/*
 * Turns the program's calls into work on one Machine, which holds the screen, keyboard, tones and
 * file channels, and on the Runtime built over it, which serves events, waits and ends the
 * program. Most operations first poll for events, so handlers run before the operation touches any
 * state, and then act on one part of the machine. Operations that can raise a numbered error run
 * inside Guarded, which hands the number to the runtime's error handler. Tones and beeps also wait
 * on the tone queue, so they can hold the program up. Calls that steer the program's flow, such as
 * RunStep and Terminate, go to the runtime without a poll here.
 */
#include "console/Console.h"

#include <filesystem>

#include "console/FileSystem.h"
#include "console/private/AnswerRules.h"
#include "console/private/LineEditor.h"
#include "console/private/Machine.h"
#include "console/NumberFormat.h"
#include "console/private/Runtime.h"

namespace cantoplex {
namespace {

constexpr int BeepFrequencyHz = 800;
// By PeriodsToSamples, 146 periods are 146 * 2048 * 48000 / 1193180 = 12028.7, rounded to 12029
// samples, or 0.2506 s.
constexpr int BeepPeriods = 146;  // about a quarter of a second

// Uses the overload that reports through an error code, so a current folder that cannot be read
// gives "." instead of an exception.
std::string StartFolder() {
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return error ? std::string(".") : folder.string();
}

}  // namespace

Console::Console(Host& host) : Console(host, SystemFileSystem(), StartFolder()) {}

// The machine must exist before the runtime, which is built on it. The members are declared in
// that order, so the runtime is also destroyed first.
Console::Console(Host& host, FileSystem& fileSystem, std::string startFolder)
    : machine_(std::make_unique<Machine>(host, fileSystem, std::move(startFolder))),
      runtime_(std::make_unique<Runtime>(*machine_)) {
  // The callback keeps a pointer to this object; it stays valid because a Console can be neither
  // copied nor moved.
  machine_->screen.onBeep = [this] { Beep(); };
  host.Attach(machine_->screen, machine_->keyboard);
}

// Defined here because the header only declares Machine and Runtime, and unique_ptr needs the
// complete types to delete them.
Console::~Console() = default;

int Console::Run(const std::function<void()>& body) { return runtime_->Run(body); }

const Screen& Console::GetScreen() const { return machine_->screen; }
Keyboard& Console::GetKeyboard() { return machine_->keyboard; }
Host& Console::GetHost() { return machine_->host; }

// Gives back what the operation returns. Only ConsoleError is caught; any other exception passes
// through to the caller. The catch branch yields no value, so EnterErrorHandler must leave by
// ending or unwinding the program, never by returning. Callers poll before entering, so an error
// thrown by the poll is not caught here.
template <typename Operation>
auto Console::Guarded(Operation&& operation) -> decltype(operation()) {
  try {
    return operation();
  } catch (const ConsoleError& error) {
    runtime_->EnterErrorHandler(error.number);
  }
}

// ---- Screen ---------------------------------------------------------------

void Console::SetScreenMode(int mode) {
  PollEvents();
  Guarded([&] { machine_->screen.SetMode(mode); });
}

void Console::ClearScreen() {
  PollEvents();
  machine_->screen.Clear();
}

void Console::Locate(int row, int column) {
  PollEvents();
  Guarded([&] { machine_->screen.Locate(row, column); });
}

void Console::SetColor(int foreground, int background) {
  PollEvents();
  Guarded([&] { machine_->screen.SetColor(foreground, background); });
}

void Console::PrintText(std::string_view text, bool lineEnd) {
  PollEvents();
  machine_->screen.PrintItem(text, lineEnd);
}

void Console::PrintGlyphs(std::string_view text, bool lineEnd) {
  PollEvents();
  machine_->screen.PrintGlyphs(text, lineEnd);
}

// The blank after the number is joined on first, so PrintItem gets both as a single item.
void Console::PrintNumber(std::int32_t value, bool lineEnd) {
  PollEvents();
  machine_->screen.PrintItem(FormatWholeNumber(value) + " ", lineEnd);
}

void Console::PrintNumber(float value, bool lineEnd) {
  PollEvents();
  machine_->screen.PrintItem(FormatSingle(value) + " ", lineEnd);
}

// Unlike PrintNumber, adds no blank after the digits.
std::string Console::NumberText(float value) {
  PollEvents();
  return FormatSingle(value);
}

// Since the poll comes first, the row includes any cursor movement by handlers served at this
// boundary.
int Console::CursorRow() {
  PollEvents();
  return machine_->screen.CursorRow();
}

int Console::CursorColumn() {
  PollEvents();
  return machine_->screen.CursorColumn();
}

void Console::DrawLine(double x1, double y1, double x2, double y2, int colour, LineShape shape) {
  PollEvents();
  Guarded([&] { machine_->screen.DrawLine(x1, y1, x2, y2, colour, shape); });
}

void Console::SetPixel(double x, double y, int colour) {
  PollEvents();
  Guarded([&] { machine_->screen.SetPixel(x, y, colour); });
}

// ---- Keyboard ---------------------------------------------------------------

void Console::PollEvents() { runtime_->PollEvents(); }

void Console::BindFunctionKey(int key, std::function<void()> handler) {
  PollEvents();
  machine_->keyboard.Bind(key, std::move(handler));
}

void Console::EnableFunctionKey(int key) {
  PollEvents();
  machine_->keyboard.Enable(key);
}

void Console::DisableFunctionKey(int key) {
  PollEvents();
  machine_->keyboard.Disable(key);
}

// Never waits for a key to be pressed: with none ready it lets the runtime idle and gives an empty
// string. A key that arrives during the idle is left for a later call.
std::string Console::ReadKey() {
  PollEvents();
  if (auto key = machine_->keyboard.TakeKey()) return *key;
  runtime_->Idle();
  return {};
}

// Repeats the prompt until a line yields an answer. Each attempt gets a new LineEditor, so nothing
// typed in a refused line carries over.
std::string Console::PromptInput(std::string_view prompt) {
  PollEvents();
  Screen& screen = machine_->screen;
  for (;;) {
    screen.PrintChars(prompt);
    screen.PrintChars("? ");
    LineEditor editor(
        screen, [this] { return runtime_->NextLineKey(); }, [this] { Beep(); });
    const std::optional<std::string> line = editor.ReadLine();
    // No line means a break. StopOnBreak must not return, because the next statement reads the
    // line.
    if (!line) runtime_->StopOnBreak();
    if (auto answer = AnswerFromLine(*line)) return *answer;
    screen.LineBreak();
    screen.PrintChars("Redo from start");
    screen.LineBreak();
  }
}

void Console::AbortProgram() { runtime_->AbortProgram(); }

// ---- Sound --------------------------------------------------------------------

void Console::Tone(int frequencyHz, float lengthTicks) {
  PollEvents();
  Guarded([&] {
    Host& host = machine_->host;
    ToneQueue& tones = machine_->tones;
    if (tone_rules::LengthRefused(lengthTicks)) Raise(ErrorNumber::IllegalFunctionCall);
    if (lengthTicks == 0) {
      tones.Stop(host.Now());
      host.SoundStopped(host.Now());
      return;
    }
    const int units = tone_rules::LengthUnits(lengthTicks);
    // A length other than zero that still comes to no units does nothing: no wait, no pitch check,
    // and the tones already queued play on.
    if (units == 0) return;
    // Wakes earlier than the queue's ready time by the host's audio lead, so the next tone is
    // queued before the host needs it.
    runtime_->WaitUntil(tones.ReadyAt() - host.AudioLeadSamples(), WaitReason::Tone);
    if (!tone_rules::PitchAccepted(frequencyHz)) Raise(ErrorNumber::IllegalFunctionCall);
    // The time is read again here because the wait may have moved the clock.
    host.ToneQueued(tones.Add(host.Now(), frequencyHz, tone_rules::UnitsToPeriods(units)));
  });
}

// The beep of character 7 and of the line editor sounds after every queued
// tone; the program does not wait for the beep itself.
void Console::Beep() {
  Host& host = machine_->host;
  // Waits for the full quiet time, without taking off the audio lead as Tone does.
  runtime_->WaitUntil(machine_->tones.QuietAt(), WaitReason::Tone);
  host.ToneQueued(machine_->tones.Add(host.Now(), BeepFrequencyHz, BeepPeriods));
}

// ---- Files ----------------------------------------------------------------------

void Console::OpenFile(std::string_view name, int channel, FileMode mode) {
  PollEvents();
  Guarded([&] { machine_->channels.Open(name, channel, mode); });
}

void Console::WriteLine(int channel, std::string_view text) {
  PollEvents();
  Guarded([&] { machine_->channels.WriteLine(channel, text); });
}

std::string Console::ReadField(int channel) {
  PollEvents();
  return Guarded([&] { return machine_->channels.ReadField(channel); });
}

bool Console::AtEndOfFile(int channel) {
  PollEvents();
  return Guarded([&] { return machine_->channels.AtEndOfFile(channel); });
}

bool Console::NoFieldLeft(int channel) {
  PollEvents();
  return Guarded([&] { return machine_->channels.NoFieldLeft(channel); });
}

void Console::CloseFile(int channel) {
  PollEvents();
  Guarded([&] { machine_->channels.Close(channel); });
}

void Console::CloseAllFiles() {
  PollEvents();
  Guarded([&] { machine_->channels.CloseAll(); });
}

// Open comes first because the mark applies to an open channel; if it fails, the guard is left and
// the mark is never set.
void Console::OpenFileWholeOrNothing(std::string_view name, int channel) {
  PollEvents();
  Guarded([&] {
    machine_->channels.Open(name, channel, FileMode::Output);
    machine_->channels.SetWholeOrNothing(channel);
  });
}

int Console::FreeChannel() {
  PollEvents();
  return Guarded([&] { return machine_->channels.FreeChannel(); });
}

// ---- Errors and the end -----------------------------------------------------------

void Console::SetErrorHandler(std::function<void(ErrorNumber)> handler) {
  PollEvents();
  runtime_->SetErrorHandler(std::move(handler));
}

void Console::RunStep(int stepTag, const std::function<void()>& step) { runtime_->RunStep(stepTag, step); }

int Console::FailedStepTag() const { return runtime_->FailedStepTag(); }

void Console::RetryFailedStep() { runtime_->RetryFailedStep(); }

void Console::Terminate() { runtime_->Terminate(); }

}  // namespace cantoplex
