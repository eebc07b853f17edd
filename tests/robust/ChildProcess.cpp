#include "robust/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace cantoplex::testing {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::string& folder,
                           const std::vector<std::string>& extraEnvironment) {
  // Everything the child needs is made before the fork: after it, only
  // calls that are safe in a child of a threaded process are made.
  std::vector<std::string> argumentTexts = arguments;
  // The extra settings replace those of the same name.
  std::vector<std::string> environmentTexts = extraEnvironment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view setting = *entry;
    const std::string_view name = setting.substr(0, setting.find('=') + 1);
    bool replaced = false;
    for (const std::string& extra : extraEnvironment) replaced = replaced || extra.starts_with(name);
    if (!replaced) environmentTexts.emplace_back(setting);
  }
  const std::vector<char*> argv = Pointers(argumentTexts);
  const std::vector<char*> envp = Pointers(environmentTexts);
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing < 0) throw std::runtime_error("cannot open /dev/null");
  // Closed by the child's exec: once it reads as ended, the child runs the
  // program and no longer the copy of this process that fork made.
  int started[2];
  if (::pipe2(started, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  start_ = std::chrono::steady_clock::now();
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::dup2(nothing, 2);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(nothing);
  ::close(started[1]);
  char ignored;
  while (::read(started[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::close(started[0]);
}

ChildProcess::~ChildProcess() {
  if (!reaped_) {
    Kill();
    Wait();
  }
}

void ChildProcess::Kill() {
  if (!reaped_) ::kill(pid_, SIGKILL);
}

bool ChildProcess::Reap(int options) {
  if (reaped_) return true;
  int status = 0;
  if (::waitpid(pid_, &status, options) != pid_) return false;
  reaped_ = true;
  end_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  end_.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  end_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return true;
}

bool ChildProcess::Ended() { return Reap(WNOHANG); }

ChildEnd ChildProcess::Wait() {
  while (!Reap(WNOHANG)) {
    NotePeakMemory();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return end_;
}

// The peak memory of the child's own program. The system's account of a
// child's peak (rusage) starts from the size of the process that started
// it, which would hide the child's own; the high-water mark of its memory
// since it started its program is read instead. It only rises, so the last
// look before the end misses at most the last two milliseconds.
void ChildProcess::NotePeakMemory() {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) end_.peakMemoryKb = std::max(end_.peakMemoryKb, std::stol(line.substr(6)));
  }
}

std::vector<std::string> CantoplexEnvironment() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string options = asan ? std::string(asan) + ":" : std::string();
  return {"ASAN_OPTIONS=" + options + "quarantine_size_mb=1"};
}

}  // namespace cantoplex::testing
