#include "hosts/live/SignalWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace cantoplex {
namespace {

// How a sleep that does not wait ends: woken when a wake-up was kept for it.
SleepEnd SleepNow(const WakeableSleep& sleep) { return sleep.Sleep(-1, std::chrono::milliseconds(0)); }

TEST(SignalWatchTest, SignalsBecomeNotesAndWakeTheWait) {
  const WakeableSleep sleep;
  SignalWatch signals(sleep, JobControl::Noted);
  EXPECT_FALSE(signals.Pending());
  EXPECT_EQ(SleepNow(sleep), SleepEnd::TimeUp);

  std::raise(SIGWINCH);
  std::raise(SIGTSTP);  // noted, not obeyed: the host stops in its own time
  EXPECT_TRUE(signals.Pending());
  EXPECT_EQ(SleepNow(sleep), SleepEnd::Woken);
  SignalWatch::Notes notes = signals.Take();
  EXPECT_TRUE(notes.resized);
  EXPECT_TRUE(notes.stop);
  EXPECT_FALSE(notes.end);
  EXPECT_FALSE(signals.Pending());
  EXPECT_EQ(SleepNow(sleep), SleepEnd::TimeUp);

  // An end request stays noted; the other notes are taken once.
  std::raise(SIGTERM);
  notes = signals.Take();
  EXPECT_TRUE(notes.end);
  EXPECT_FALSE(notes.resized);
  EXPECT_TRUE(signals.Take().end);
}

TEST(SignalWatchTest, PreviousHandlersComeBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGHUP, &ignore, &before);
  ::sigaction(SIGWINCH, &ignore, nullptr);
  {
    const WakeableSleep sleep;
    SignalWatch signals(sleep, JobControl::Noted);
  }
  struct sigaction after {};
  ::sigaction(SIGHUP, &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  ::sigaction(SIGWINCH, &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// A host that holds no terminal leaves job control as it was.
TEST(SignalWatchTest, JobControlSignalsAreLeftAloneUnlessNoted) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGWINCH, &ignore, &before);
  {
    const WakeableSleep sleep;
    SignalWatch signals(sleep, JobControl::Default);
    struct sigaction during {};
    ::sigaction(SIGWINCH, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    ::sigaction(SIGINT, nullptr, &during);
    EXPECT_NE(during.sa_handler, SIG_IGN);
    EXPECT_NE(during.sa_handler, SIG_DFL);
  }
  ::sigaction(SIGWINCH, &before, nullptr);
}

}  // namespace
}  // namespace cantoplex
