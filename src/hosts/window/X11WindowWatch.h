#pragma once

#include <SDL.h>

#include <memory>

namespace cantoplex {

// On X11 another program may destroy the window under us (a window
// manager's kill, `xdotool windowclose`). That must end the program as
// closing the window does, files closed, rather than through Xlib's
// default error handler, which exits the process at the first request
// that names the window gone. Does nothing on other video drivers.
class X11WindowWatch {
 public:
  explicit X11WindowWatch(SDL_Window* window);
  // Takes the answers to every request still on its way (those about the
  // window's own end included) while the watch's error handler is in
  // place; so it ends after the window and before SDL's video.
  ~X11WindowWatch();
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  // Whether an SDL_SYSWMEVENT tells that the window has been destroyed.
  bool Destroyed(const SDL_Event& event);
  // SDL's video must then not be shut down: SDL has already sent a wake-up
  // to the window gone, on a connection of its own, and would take the
  // error back with Xlib's default handler in place, which exits.
  bool DestroyedFromOutside() const { return destroyed_; }

  // The connection to the X server, to sleep on; -1 on other video drivers.
  int ConnectionFd() const;
  // Whether Xlib holds events it has read already, which no sleep would see.
  bool EventsWaiting() const;

 private:
  struct Connection;  // Xlib's types stay out of this header
  std::unique_ptr<Connection> connection_;
  bool destroyed_ = false;
};

}  // namespace cantoplex
