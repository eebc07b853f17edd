#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include "console/Keyboard.h"
#include "console/Screen.h"
#include "hosts/shared/ColourSet.h"

// The page's half of the host: Module.web, set up by web/page.js. Moments
// cross as doubles, which hold any sample count of a run exactly.

// The bodies are JavaScript, which the C++ layout would break ('===').
// clang-format off
EM_JS(double, cantoplex_page_now, (), { return Module.web.now(); });

EM_ASYNC_JS(void, cantoplex_page_wait, (double deadline, int reason), {
  await Module.web.wait(deadline, reason);
});

// The length of the next key description written to text, 0 when the page
// holds none, -1 when the page asks the program to end.
EM_JS(int, cantoplex_page_take_key, (char* text, int size), {
  const key = Module.web.takeKey();
  if (key === null) return Module.web.endRequested() ? -1 : 0;
  stringToUTF8(key, text, size);
  return lengthBytesUTF8(key);
});

EM_JS(void, cantoplex_page_show, (const void* rgba, int width, int height), {
  Module.web.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

// 1 while the page's setting asks for the high-contrast colours.
EM_JS(int, cantoplex_page_high_contrast, (), { return Module.web.palette() === 'contrast' ? 1 : 0; });

EM_JS(void, cantoplex_page_show_text, (const char* utf8), { Module.web.showText(UTF8ToString(utf8)); });

EM_JS(double, cantoplex_page_audio_lead, (), { return Module.web.audioLeadSamples(); });

EM_JS(void, cantoplex_page_tone, (double start, double end, double exactStart, double exactEnd, int frequencyHz), {
  Module.web.tone({start, end, exactStart, exactEnd, frequencyHz});
});

EM_JS(void, cantoplex_page_stop_sound, (double at), { Module.web.stopSound(at); });

EM_JS(void, cantoplex_page_tell, (const char* utf8), { Module.web.tell(UTF8ToString(utf8)); });
// clang-format on

namespace cantoplex {

WebHost::WebHost()
    : audioLeadSamples_(static_cast<SampleTime>(cantoplex_page_audio_lead())),
      frame_(Screen::Width * Screen::Height * 4) {}

void WebHost::Attach(const Screen& screen, Keyboard& keyboard) {
  screen_ = &screen;
  keyboard_ = &keyboard;
}

SampleTime WebHost::Now() { return static_cast<SampleTime>(cantoplex_page_now()); }

WebHost::Delivery WebHost::DeliverKeys() {
  Delivery delivery = Delivery::None;
  for (;;) {
    const int length = cantoplex_page_take_key(keyText_.data(), static_cast<int>(keyText_.size()));
    if (length < 0) endRequested_ = true;
    if (length <= 0) break;
    if (!keyboard_) continue;
    const auto press = keys_.Read(std::string_view(keyText_.data(), static_cast<std::size_t>(length)), *keyboard_);
    if (!press) continue;
    keyboard_->Press(*press);
    delivery = Delivery::Delivered;
  }
  return endRequested_ ? Delivery::EndRequested : delivery;
}

WaitResult WebHost::Pump() {
  if (ended_) return WaitResult::EndRequested;
  return DeliverKeys() == Delivery::EndRequested ? WaitResult::EndRequested : WaitResult::Continue;
}

WaitResult WebHost::Wait(WaitReason reason, SampleTime deadline) {
  if (ended_) return WaitResult::EndRequested;
  for (;;) {
    // The page also ends a wait when its colours change, to have the frame
    // drawn again in them.
    ShowIfChanged();
    // Any press ends the wait, even a wait for a tone: the console looks for
    // Ctrl-Break after every wait.
    const Delivery delivery = DeliverKeys();
    if (delivery == Delivery::EndRequested) return WaitResult::EndRequested;
    if (delivery == Delivery::Delivered || Now() >= deadline) return WaitResult::Continue;
    cantoplex_page_wait(static_cast<double>(deadline), static_cast<int>(reason));
  }
}

void WebHost::ShowIfChanged() {
  if (!screen_) return;
  const EgaColours& look = ColoursOf(cantoplex_page_high_contrast() ? ColourSet::Contrast : ColourSet::Pc);
  if (&look == shownLook_ && screen_->Version() == shownVersion_) return;
  screen_->RenderRgba(frame_.data(), look);
  cantoplex_page_show(frame_.data(), Screen::Width, Screen::Height);
  shownVersion_ = screen_->Version();
  shownLook_ = &look;
  std::string text = screen_->TextDump();
  if (text != shownText_) {
    shownText_ = std::move(text);
    cantoplex_page_show_text(shownText_.c_str());
  }
}

void WebHost::ToneQueued(const ToneSpan& tone) {
  cantoplex_page_tone(static_cast<double>(tone.start), static_cast<double>(tone.end), tone.exactStart, tone.exactEnd,
                      tone.frequencyHz);
}

void WebHost::SoundStopped(SampleTime at) { cantoplex_page_stop_sound(static_cast<double>(at)); }

// The last frame the program left stays in the canvas, and the sound stops
// with the program.
void WebHost::ProgramEnding() {
  if (ended_) return;
  ended_ = true;
  cantoplex_page_stop_sound(static_cast<double>(Now()));
  ShowIfChanged();
}

void WebHost::Tell(std::string_view line) { cantoplex_page_tell(std::string(line).c_str()); }

}  // namespace cantoplex
