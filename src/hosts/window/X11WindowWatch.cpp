#include "hosts/window/X11WindowWatch.h"

#include <SDL_syswm.h>

#include <cstdio>
#include <optional>

namespace cantoplex {
namespace {

// Errors about a window or drawable that no longer exists are expected once
// the window has been destroyed from outside; the program then ends. Any
// other error is reported and the program goes on, so that it can still
// close its files.
int KeepGoingOnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "cantoplex: X error: %s (request %d)\n", text, error->request_code);
  return 0;
}

}  // namespace

struct X11WindowWatch::Connection {
  SDL_Window* window = nullptr;
  Display* display = nullptr;
  XErrorHandler previousHandler = nullptr;
};

namespace {

// SDL may make the window anew (for a renderer that needs other settings),
// so its X window is looked up each time.
std::optional<SDL_SysWMinfo> WindowInfo(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return info;
}

}  // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
  const auto info = WindowInfo(window);
  if (!info) return;
  connection_ = std::make_unique<Connection>();
  connection_->window = window;
  connection_->display = info->info.x11.display;
  connection_->previousHandler = XSetErrorHandler(&KeepGoingOnXError);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11WindowWatch::~X11WindowWatch() {
  if (!connection_) return;
  XSync(connection_->display, False);
  // Once the window is gone from outside, errors about it may still come
  // until the process ends; the handler stays.
  if (!destroyed_) XSetErrorHandler(connection_->previousHandler);
}

int X11WindowWatch::ConnectionFd() const { return connection_ ? ConnectionNumber(connection_->display) : -1; }

bool X11WindowWatch::EventsWaiting() const {
  return connection_ && XEventsQueued(connection_->display, QueuedAlready) > 0;
}

bool X11WindowWatch::Destroyed(const SDL_Event& event) {
  if (!connection_ || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify) return false;
  const auto info = WindowInfo(connection_->window);
  if (info && x.xdestroywindow.window == info->info.x11.window) destroyed_ = true;
  return destroyed_;
}

}  // namespace cantoplex
