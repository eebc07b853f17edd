#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Host.h"
#include "console/Palette.h"
#include "hosts/web/PageKeys.h"

namespace cantoplex {

// The program in a web page. The page (web/) does the browser's side of
// everything: it draws the frames into its canvas and keeps a text copy of
// the screen for screen readers, turns key events into key descriptions,
// plays the tones in its audio worklet and keeps the clock. This side is the
// console's Host, in the console's terms.
//
// A wait hands control back to the browser (the stack is unwound and wound
// again by Asyncify) until a key arrives or the moment comes, so a waiting
// program takes no CPU, and the page's events are only ever seen there: a
// key pressed while the program runs waits in the page until the next poll.
class WebHost final : public Host {
 public:
  WebHost();

  void Attach(const Screen& screen, Keyboard& keyboard) override;
  SampleTime Now() override;
  WaitResult Pump() override;
  WaitResult Wait(WaitReason reason, SampleTime deadline) override;
  SampleTime AudioLeadSamples() const override { return audioLeadSamples_; }
  void ToneQueued(const ToneSpan& tone) override;
  void SoundStopped(SampleTime at) override;
  void ProgramEnding() override;
  void Tell(std::string_view line) override;

 private:
  enum class Delivery { None, Delivered, EndRequested };

  // Hands every key the page holds to the keyboard.
  Delivery DeliverKeys();
  void ShowIfChanged();

  const Screen* screen_ = nullptr;
  Keyboard* keyboard_ = nullptr;
  SampleTime audioLeadSamples_ = 0;
  PageKeyReader keys_;
  bool endRequested_ = false;
  bool ended_ = false;

  // The frame as the canvas takes it: red, green, blue and alpha bytes.
  std::vector<std::uint8_t> frame_;
  std::uint64_t shownVersion_ = 0;
  // The colours the frame was last shown in, the PC's or the high-contrast
  // set as the page's setting asks; a change of the setting redraws the
  // frame even where the screen did not change.
  const EgaColours* shownLook_ = nullptr;
  std::string shownText_;
  std::array<char, 64> keyText_{};
};

}  // namespace cantoplex
