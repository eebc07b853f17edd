#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace cantoplex {

// The least of a window manager, on a thread of its own, for a test that
// needs one: it maps the windows that ask to be shown and gives each the
// size it asks for (or another program asks for it), within the least size
// the window's size hints ask for, as the window managers of desktops do.
// Without a window manager, X gives a window any size it is told. While it
// runs, Xlib errors in the test's process are not fatal: windows come and
// go under a manager.
class SizeHintsWindowManager {
 public:
  explicit SizeHintsWindowManager(const std::string& display);
  ~SizeHintsWindowManager();
  SizeHintsWindowManager(const SizeHintsWindowManager&) = delete;
  SizeHintsWindowManager& operator=(const SizeHintsWindowManager&) = delete;

  bool Started() const { return connection_ != nullptr; }

 private:
  struct Connection;  // Xlib's types stay out of this header
  void Run();

  std::unique_ptr<Connection> connection_;
  std::atomic<bool> stop_{false};
  int wake_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace cantoplex
