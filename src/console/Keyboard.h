#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "console/KeyPress.h"

namespace cantoplex {

enum class TrapState { Off, On, Held };

// The keyboard: the stream of keys typed and not yet taken, the trap records
// of the event keys 1 to 14, the queue of events waiting to be served, and
// the break and pause keys. Presses arrive from the host at the moment they
// happen; the console's polls collect them.
class Keyboard {
 public:
  static constexpr int EventKeyCount = 14;

  // A key press, at the moment it happens.
  void Press(const KeyPress& press);

  bool StreamEmpty() const { return stream_.empty(); }
  std::optional<std::string> TakeKey();
  void ClearStream() { stream_.clear(); }
  // Counts every press delivered, of any key, so a wait can tell one came.
  std::uint64_t PressCount() const { return pressCount_; }

  void Bind(int key, std::function<void()> handler);
  void Enable(int key);
  // Off again: no mark, no recorded press, no queued event of the key.
  void Disable(int key);
  TrapState State(int key) const { return traps_[Index(key)].state; }
  bool IsTrapping(int key) const { return State(key) != TrapState::Off; }

  // Turns the pressed marks into recorded presses and queued events, in
  // key-number order.
  void CollectMarks();
  // The oldest queued event: its recorded press is cleared and the key is
  // held while its handler runs. 0 when the queue is empty.
  int TakeEvent();
  const std::function<void()>& Handler(int key) const { return traps_[Index(key)].handler; }
  // The handler of a held key has returned.
  void Release(int key);

  bool BreakPending() const { return breakPending_; }
  void ClearBreak() { breakPending_ = false; }

  // The pause key is noted when pressed; the program halts at its next step
  // boundary, until a key that is not a shift key is pressed after that.
  // Keys typed in between stay in the stream.
  bool PauseNoted() const { return pauseNoted_; }
  void Halt() {
    pauseNoted_ = false;
    halted_ = true;
  }
  bool Halted() const { return halted_; }

 private:
  struct Trap {
    std::function<void()> handler;
    TrapState state = TrapState::Off;
    bool marked = false;
    bool recorded = false;
    bool offWhenReleased = false;  // switched off while its handler ran
  };
  static int Index(int key);
  void Queue(int key);

  std::deque<std::string> stream_;
  std::array<Trap, EventKeyCount + 1> traps_{};
  std::deque<int> events_;
  bool breakPending_ = false;
  bool pauseNoted_ = false;
  bool halted_ = false;
  std::uint64_t pressCount_ = 0;
};

}  // namespace cantoplex
