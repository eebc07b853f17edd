#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "console/Palette.h"
#include "hosts/live/HostUnavailable.h"
#include "hosts/live/SdlSubsystem.h"
#include "hosts/window/WindowLayout.h"
#include "hosts/window/X11WindowWatch.h"

namespace cantoplex {

class Screen;

// The desktop window and what it shows: the screen's frame in the colours
// given, enlarged by whole numbers with the nearest pixel and then smoothly
// to the picture's place (WindowLayout), on a black ground. The window
// closes with it.
class WindowDisplay {
 public:
  // The title the window opens with.
  static constexpr char Title[] = "Cantoplex";

  WindowDisplay(bool pixelExact, bool verbose, const EgaColours& colours);  // throws HostUnavailable
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Takes the screen's current frame and shows it.
  void Show(const Screen& screen);
  // Shows the last frame again, laid out for the window as it is now.
  void Repaint();
  void ToggleFullscreen();
  void SetTitle(const std::string& title);
  // Whether the event tells that the window was destroyed from outside.
  bool Destroyed(const SDL_Event& event) { return x11_ && x11_->Destroyed(event); }
  // The display's connection to sleep on, and whether events wait already
  // where no sleep would see them; -1 where SDL's own wait must be used.
  int ConnectionFd() const { return x11_ ? x11_->ConnectionFd() : -1; }
  bool EventsWaiting() const { return x11_ && x11_->EventsWaiting(); }
  // The time between two refreshes of the display the window is on.
  std::chrono::nanoseconds RefreshInterval() const;

 private:
  void CreateRenderer(bool verbose);
  void AskForMinimumSize();
  SDL_Texture* EnlargedTexture(int width, int height);

  bool pixelExact_;
  const EgaColours& colours_;
  SdlSubsystem video_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<X11WindowWatch> x11_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;     // 640x350, the screen's colours
  SDL_Texture* enlarged_ = nullptr;  // the whole-number stage
  int enlargedWidth_ = 0;
  int enlargedHeight_ = 0;
  bool canEnlarge_ = false;  // the renderer can draw into a texture
  std::vector<std::uint8_t> rgb_;
};

}  // namespace cantoplex
