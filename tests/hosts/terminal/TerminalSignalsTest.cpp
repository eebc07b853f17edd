/*
 * Raises real signals in the test process and checks how TerminalSignals notes them: Pending and a
 * readable wake descriptor announce them, and Take hands the notes over, after which a resize or
 * stop is no longer pending. A second test checks that the signal action set beforehand is back
 * once the object is gone.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

#include "hosts/terminal/TerminalSignals.h"

namespace cantoplex {
namespace {

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  // The zero timeout makes this a look and not a wait, so "not readable" is answered at once.
  return ::poll(&p, 1, 0) == 1;
}

TEST(TerminalSignals, SignalsBecomeNotesAndWakeTheWait) {
  TerminalSignals signals;
  EXPECT_FALSE(signals.Pending());
  EXPECT_FALSE(Readable(signals.WakeDescriptor()));

  std::raise(SIGWINCH);
  std::raise(SIGTSTP);  // noted, not obeyed: the host stops in its own time
  EXPECT_TRUE(signals.Pending());
  EXPECT_TRUE(Readable(signals.WakeDescriptor()));
  TerminalSignals::Notes notes = signals.Take();
  EXPECT_TRUE(notes.resized);
  EXPECT_TRUE(notes.stop);
  EXPECT_FALSE(notes.end);
  EXPECT_FALSE(signals.Pending());
  EXPECT_FALSE(Readable(signals.WakeDescriptor()));

  // An end request stays noted; the other notes are taken once.
  std::raise(SIGTERM);
  notes = signals.Take();
  EXPECT_TRUE(notes.end);
  EXPECT_FALSE(notes.resized);
  EXPECT_TRUE(signals.Take().end);
}

TEST(TerminalSignals, PreviousHandlersComeBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ::sigaction(SIGHUP, &ignore, &before);
  { TerminalSignals signals; }
  struct sigaction after {};
  ::sigaction(SIGHUP, &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

}  // namespace
}  // namespace cantoplex
