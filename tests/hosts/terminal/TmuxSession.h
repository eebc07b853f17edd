#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <unistd.h>

namespace cantoplex::testing {

// The output of a shell command, and whether it succeeded.
struct CommandResult {
  bool ok = false;
  std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  result.ok = ::pclose(pipe) == 0;
  return result;
}

inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline bool TmuxAvailable() { return RunCommand("tmux -V").ok; }

// A tmux server of its own, in a folder of its own, with one detached
// window of a given size running a shell command: the terminal a person
// would sit at, typed into with send-keys and read with capture-pane.
class TmuxSession {
 public:
  TmuxSession(const std::filesystem::path& folder, const std::string& command, int columns = 100, int rows = 30)
      : folder_(folder), socket_((folder / "tmux.socket").string()) {
    const auto config = folder / "tmux.conf";
    std::ofstream(config) << "set -g default-terminal tmux-256color\n"
                             "set -g escape-time 0\n"
                             "set -g status off\n";
    started_ =
        Tmux("-f " + Quoted(config.string()) + " new-session -d -s test -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " -c " + Quoted(folder.string()) + " -e COLORTERM=truecolor " + Quoted(command))
            .ok;
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }

  // tmux key names ("Enter", "F2", "C-z") or literal text with literal set.
  void Send(const std::string& keys, bool literal = false) {
    Tmux(std::string("send-keys -t test ") + (literal ? "-l " : "") + Quoted(keys));
  }
  void Type(const std::string& text) { Send(text, true); }

  // The pane as text, or with its colours as escape sequences.
  std::string Capture(bool withColours = false) {
    return Tmux(std::string("capture-pane -p -t test") + (withColours ? " -e" : "")).output;
  }

  // Wait until the pane shows the text, or no longer shows it; false after
  // the timeout.
  bool WaitFor(std::string_view text) { return WaitUntilShown(text, true); }
  bool WaitForNo(std::string_view text) { return WaitUntilShown(text, false); }

  void Resize(int columns, int rows) {
    Tmux("resize-window -t test -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

 private:
  bool WaitUntilShown(std::string_view text, bool shown) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
      if ((Capture().find(text) != std::string::npos) == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  CommandResult Tmux(const std::string& arguments) {
    // A test run inside tmux must not talk to the surrounding server.
    return RunCommand("env -u TMUX tmux -S " + Quoted(socket_) + " " + arguments);
  }

  std::filesystem::path folder_;
  std::string socket_;
  bool started_ = false;
};

}  // namespace cantoplex::testing
