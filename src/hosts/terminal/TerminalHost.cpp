#include "hosts/terminal/TerminalHost.h"

#include <unistd.h>

#include <algorithm>

#include "console/Keyboard.h"
#include "console/Screen.h"
#include "hosts/terminal/KeyCollector.h"

namespace cantoplex {
namespace {

// Pump looks at the terminal only this often from the program's steps,
// which is still quicker than a key can be noticed.
constexpr auto PumpInterval = std::chrono::milliseconds(8);
// Input taken in one go: a terminal that floods us must not stop the
// program from noticing a signal.
constexpr int LongestInput = 4096;

}  // namespace

TerminalHost::TerminalHost(const LiveRun& options)
    : LiveHost(JobControl::Noted, PumpInterval), colours_(ColoursOf(options.colours)), display_(session_.Depth()) {
  SetRestore();
  session_.AskForKittyKeyboard();
  OpenAudio(AudioReport::AtEnd, options.verbose);
}

TerminalHost::~TerminalHost() { CloseAudio(); }

// What the signal handlers put back should the process end by a signal.
void TerminalHost::SetRestore() { Signals().SetRestore(session_.RestoreText(), session_.OriginalSettings()); }

WaitResult TerminalHost::Pump() {
  if (Signals().Pending()) TakeSignals();
  const auto now = std::chrono::steady_clock::now();
  if (PumpDue(now)) {
    Pumped(now);
    ReadKeys();
    Show();
  }
  return EndRequested() ? WaitResult::EndRequested : WaitResult::Continue;
}

WaitResult TerminalHost::Wait(WaitReason /*reason*/, SampleTime deadline) {
  for (;;) {
    TakeSignals();
    if (EndRequested()) return WaitResult::EndRequested;
    const bool delivered = ReadKeys();
    Show();
    if (delivered || EndRequested() || Now() >= deadline) break;
    SleepUntil(deadline);
  }
  return EndRequested() ? WaitResult::EndRequested : WaitResult::Continue;
}

// Sleeps until input or a signal comes, or the deadline passes.
void TerminalHost::SleepUntil(SampleTime deadline) { Sleep(STDIN_FILENO, deadline, SleepLimit(deadline)); }

void TerminalHost::TakeSignals() {
  const SignalWatch::Notes notes = TakeSignalNotes();
  if (notes.stop) Stop();
  if (notes.resized || notes.continued) {
    session_.Resized();
    Changes().WantRepaint();
  }
}

// Ctrl-Z, or SIGTSTP from elsewhere: the sound stops, the terminal is handed
// back, and on fg everything is drawn anew.
void TerminalHost::Stop() {
  Audio().Suspend(true);
  session_.Leave();
  Signals().StopProcessGroup();
  session_.Resume();
  Audio().Suspend(false);
  session_.Resized();
  Changes().WantRepaint();
}

bool TerminalHost::ReadKeys() {
  bool delivered = false;
  const NextInput next = [this] { return session_.NextInput(); };
  for (int item = 0; item < LongestInput && !EndRequested(); ++item) {
    const auto first = session_.NextInput();
    if (!first) break;
    if (TerminalSession::IsResize(*first)) {
      session_.Resync();
      Changes().WantRepaint();
      continue;
    }
    delivered = DeliverKey(CollectKey(*first, next, session_.KeyCodes())) || delivered;
    if (Signals().Pending()) TakeSignals();
  }
  return delivered;
}

bool TerminalHost::DeliverKey(const TerminalKey& key) {
  switch (key.kind) {
    case TerminalKey::Kind::KittyAnswer:
      session_.UseKittyKeyboard();
      SetRestore();
      standIn_.KeypadSeen();
      return false;
    case TerminalKey::Kind::Suspend: Stop(); return false;
    case TerminalKey::Kind::None: return false;
    default: break;
  }
  const Keyboard* keyboard = AttachedKeyboard();
  // Behind the notice of a terminal too small, a key would act unseen.
  if (keyboard == nullptr || TooSmall(session_.Size())) return false;
  if (key.fromKeypad) standIn_.KeypadSeen();
  const auto press = PressForTerminalKey(ArrowForKeypad(key, standIn_, *keyboard));
  return press && Deliver(*press);
}

bool TerminalHost::TooSmall(TerminalSize size) { return size.columns < Screen::Columns || size.rows < Screen::Rows; }

void TerminalHost::Show() {
  if (Changes().Attached() == nullptr) return;
  const TerminalSize size = session_.Size();
  if (TooSmall(size)) {
    if (!tooSmall_ || Changes().RepaintWanted()) session_.Write(TooSmallNotice(size.columns, size.rows));
    tooSmall_ = true;
    // The screen is drawn whole once the terminal is large enough again.
    Changes().Shown();
    return;
  }
  if (tooSmall_) Changes().WantRepaint();
  tooSmall_ = false;
  // A new size moves the picture to the middle, which draws it whole.
  display_.PlaceAt((size.rows - Screen::Rows) / 2 + 1, (size.columns - Screen::Columns) / 2 + 1);
  if (!Changes().Pending() && display_.Valid()) return;
  if (Changes().RepaintWanted()) display_.Invalidate();
  Changes().Shown();
  LookOfScreen(*Changes().Attached(), looks_, colours_);
  session_.Write(display_.Paint(looks_));
}

}  // namespace cantoplex
