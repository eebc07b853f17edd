// The built program killed (SIGKILL) at random moments of the Editor's save
// of a 750-note file, a hundred times: the file on the disk is always the
// old one or the new one, whole, never a mix. The moment the save starts is
// seen as the creation of its hidden new file; the kill follows after a
// random delay of up to twice what a save takes, so that it falls before
// the new file takes the old one's place as often as after.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/TempFolder.h"
#include "robust/ChildProcess.h"
#include "robust/ProgramRig.h"

namespace cantoplex::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int Trials = 100;
constexpr std::string_view SaveScript =
    "type 3\nkey Enter\ntype TUNE\nkey Enter\nkey Enter\ntype 999\nkey Enter\ntype s\n";

// Watches the drive folder for the save's hidden new file and for its
// rename over TUNE.SND.
class SaveWatch {
 public:
  explicit SaveWatch(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
      throw std::runtime_error("inotify is not available");
    }
  }
  ~SaveWatch() { ::close(fd_); }

  // Waits up to a millisecond for events and notes when each step happened.
  void Poll() {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 1) <= 0) return;
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = ::read(fd_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      const std::string_view name = event->len ? event->name : "";
      if ((event->mask & IN_CREATE) && name.starts_with(".") && !Seen(created)) created = Clock::now();
      if ((event->mask & IN_MOVED_TO) && name == "TUNE.SND" && !Seen(renamed)) renamed = Clock::now();
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }

  // When the save's hidden file appeared and when it took the old one's
  // place; the clock's epoch until then.
  Clock::time_point created{};
  Clock::time_point renamed{};
  static bool Seen(Clock::time_point moment) { return moment != Clock::time_point{}; }

 private:
  int fd_;
};

struct Trial {
  TempFolder drive;
  TempFolder scripts;
  std::string scriptPath;

  explicit Trial(const std::string& oldFile) : scriptPath(scripts / "save.keys") {
    drive.Put("TUNE.SND", oldFile);
    scripts.Put("save.keys", SaveScript);
  }
  std::vector<std::string> Arguments() const { return {CANTOPLEX_BINARY, "--script", scriptPath}; }
};

TEST(KillDuringSaveSystemTest, TheFileIsAlwaysTheOldOrTheNewOne) {
  const std::string oldFile = CreatedMusicFile("TUNE.SND", 750);

  // A save run to its end: the new contents, and how long a save takes.
  std::string newFile;
  std::vector<double> saveSeconds;
  for (int run = 0; run < 3; ++run) {
    Trial trial(oldFile);
    SaveWatch watch(trial.drive.Path().string());
    ChildProcess program(trial.Arguments(), trial.drive.Path().string(), CantoplexEnvironment());
    while (!program.Ended()) watch.Poll();
    watch.Poll();
    ASSERT_EQ(program.Wait().exitStatus, 0);
    ASSERT_TRUE(SaveWatch::Seen(watch.created) && SaveWatch::Seen(watch.renamed)) << "the save was not seen";
    saveSeconds.push_back(std::chrono::duration<double>(watch.renamed - watch.created).count());
    newFile = trial.drive.Bytes("TUNE.SND");
  }
  ASSERT_NE(newFile, oldFile);
  std::sort(saveSeconds.begin(), saveSeconds.end());
  const double typicalSave = saveSeconds[1];

  std::mt19937 random(20240607);
  std::uniform_real_distribution<double> delay(0, 2 * typicalSave);
  int oldOnes = 0, newOnes = 0, mixed = 0, killed = 0, leftOver = 0;
  for (int i = 0; i < Trials; ++i) {
    Trial trial(oldFile);
    SaveWatch watch(trial.drive.Path().string());
    ChildProcess program(trial.Arguments(), trial.drive.Path().string(), CantoplexEnvironment());
    while (!SaveWatch::Seen(watch.created) && !program.Ended()) watch.Poll();
    std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
    program.Kill();
    killed += program.Wait().signal == SIGKILL;
    const std::string onDisk = trial.drive.Bytes("TUNE.SND");
    oldOnes += onDisk == oldFile;
    newOnes += onDisk == newFile;
    mixed += onDisk != oldFile && onDisk != newFile;
    leftOver += trial.drive.Entries().size() > 1;
  }
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(oldOnes + newOnes, Trials);
  RecordProperty("killed", killed);
  RecordProperty("old", oldOnes);
  RecordProperty("new", newOnes);
  std::cout << Trials << " kills during a save (a save takes " << typicalSave * 1000 << " ms): " << killed
            << " killed, " << oldOnes << " left the old file, " << newOnes << " the new one, " << mixed << " a mix; "
            << leftOver << " left a hidden new file behind\n";
}

}  // namespace
}  // namespace cantoplex::testing
