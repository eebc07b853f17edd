/*
 * Answers the map and configure requests of top-level windows in an X event loop on its own
 * thread. The constructor claims those requests before it starts the thread, and gives up early if
 * the display or the pipe cannot be opened. The destructor sets the stop flag, wakes the poll
 * through the pipe and joins before it closes what the thread uses.
 */
#include "hosts/window/SizeHintsWindowManager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>

namespace cantoplex {

struct SizeHintsWindowManager::Connection {
  ::Display* display = nullptr;
  XErrorHandler previousHandler = nullptr;
};

namespace {

int IgnoreErrors(::Display*, XErrorEvent*) { return 0; }

void Configure(::Display* display, const XConfigureRequestEvent& request) {
  XWindowChanges changes{};
  changes.x = request.x;
  changes.y = request.y;
  changes.width = request.width;
  changes.height = request.height;
  changes.border_width = request.border_width;
  changes.sibling = request.above;
  changes.stack_mode = request.detail;
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, request.window, &hints, &supplied) && (hints.flags & PMinSize) != 0) {
    // A request for 100 by 50 with a least size of 200 by 40 becomes 200 by 50.
    changes.width = std::max(changes.width, hints.min_width);
    changes.height = std::max(changes.height, hints.min_height);
  }
  // Width and height are in the mask even if the request only moves the window, so the least size
  // still applies.
  XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask) | CWWidth | CWHeight, &changes);
}

}  // namespace

SizeHintsWindowManager::SizeHintsWindowManager(const std::string& display) {
  ::Display* opened = XOpenDisplay(display.c_str());
  if (opened == nullptr) return;
  if (pipe(wake_) != 0) {
    XCloseDisplay(opened);
    return;
  }
  connection_ = std::make_unique<Connection>(Connection{opened, XSetErrorHandler(IgnoreErrors)});
  XSelectInput(opened, DefaultRootWindow(opened), SubstructureRedirectMask | SubstructureNotifyMask);
  // The round trip has the server redirect requests before the constructor returns.
  XSync(opened, False);
  thread_ = std::thread([this] { Run(); });
}

SizeHintsWindowManager::~SizeHintsWindowManager() {
  if (!connection_) return;
  stop_ = true;
  const char wake = 0;
  if (write(wake_[1], &wake, 1) != 1) {
    // The thread sees the stop within its longest sleep all the same.
  }
  thread_.join();
  XCloseDisplay(connection_->display);
  XSetErrorHandler(connection_->previousHandler);
  close(wake_[0]);
  close(wake_[1]);
}

void SizeHintsWindowManager::Run() {
  ::Display* display = connection_->display;
  while (!stop_) {
    // Events already in Xlib's queue do not make the socket readable, so the queue is emptied
    // before the poll.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapRequest) XMapWindow(display, event.xmaprequest.window);
      if (event.type == ConfigureRequest) Configure(display, event.xconfigurerequest);
    }
    XFlush(display);
    pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_[0], POLLIN, 0}};
    poll(waits, 2, 1000);
  }
}

}  // namespace cantoplex
