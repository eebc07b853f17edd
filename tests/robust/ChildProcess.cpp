#include "robust/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string_view>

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
  rusage usage{};
  if (::wait4(pid_, &status, options, &usage) != pid_) return false;
  reaped_ = true;
  end_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  end_.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  end_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end_.peakMemoryKb = usage.ru_maxrss;
  return true;
}

bool ChildProcess::Ended() { return Reap(WNOHANG); }

ChildEnd ChildProcess::Wait() {
  while (!Reap(0)) {
  }
  return end_;
}

std::vector<std::string> CantoplexEnvironment() {
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string options = asan ? std::string(asan) + ":" : std::string();
  return {"ASAN_OPTIONS=" + options + "quarantine_size_mb=1"};
}

}  // namespace cantoplex::testing
