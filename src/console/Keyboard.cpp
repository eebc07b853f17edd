/*
 * Sorts key presses into the stream, event marks and the break and pause flags, and takes event
 * keys from mark to handler. Press only sets a mark; CollectMarks records it and queues the key,
 * TakeEvent hands out the oldest and holds its key, and Release arms it again.
 */
#include "console/Keyboard.h"

#include <algorithm>

namespace cantoplex {

// Keeps lookups inside the array: below 0 gives slot 0, above 14 gives key 14's slot.
int Keyboard::Index(int key) { return std::clamp(key, 0, EventKeyCount); }

void Keyboard::Press(const KeyPress& press) {
  ++pressCount_;
  // Tested before the halt, so Break is noted during a pause as well and does not end it.
  if (press.kind == KeyKind::Break) {
    breakPending_ = true;
    return;
  }
  if (press.kind == KeyKind::Shift) return;
  if (halted_) {
    // The key that ends a pause is swallowed.
    halted_ = false;
    return;
  }
  if (press.kind == KeyKind::Pause) {
    pauseNoted_ = true;
    return;
  }
  const int key = press.eventKey;
  if (key >= 1 && key <= EventKeyCount && traps_[key].state != TrapState::Off) {
    traps_[key].marked = true;
    return;
  }
  if (!press.text.empty()) stream_.push_back(press.text);
}

std::optional<std::string> Keyboard::TakeKey() {
  if (stream_.empty()) return std::nullopt;
  std::string key = std::move(stream_.front());
  stream_.pop_front();
  return key;
}

void Keyboard::Bind(int key, std::function<void()> handler) {
  if (key < 1 || key > EventKeyCount) return;
  traps_[key].handler = std::move(handler);
}

void Keyboard::Enable(int key) {
  if (key < 1 || key > EventKeyCount) return;
  traps_[key].offWhenReleased = false;
  if (traps_[key].state == TrapState::Off) traps_[key].state = TrapState::On;
}

void Keyboard::Disable(int key) {
  if (key < 1 || key > EventKeyCount) return;
  Trap& trap = traps_[key];
  // A key whose handler is running goes off when the handler returns.
  if (trap.state == TrapState::Held)
    trap.offWhenReleased = true;
  else
    trap.state = TrapState::Off;
  trap.marked = false;
  trap.recorded = false;
  std::erase(events_, key);
}

void Keyboard::CollectMarks() {
  for (int key = 1; key <= EventKeyCount; ++key) {
    Trap& trap = traps_[key];
    if (!trap.marked) continue;
    trap.marked = false;
    if (trap.recorded) continue;
    trap.recorded = true;
    // A held key keeps only the record; Release queues it once the handler has returned, so a
    // handler is not queued again while it runs.
    if (trap.state == TrapState::On) Queue(key);
  }
}

void Keyboard::Queue(int key) { events_.push_back(key); }

int Keyboard::TakeEvent() {
  if (events_.empty()) return 0;
  const int key = events_.front();
  events_.pop_front();
  traps_[key].recorded = false;
  traps_[key].state = TrapState::Held;
  return key;
}

void Keyboard::Release(int key) {
  Trap& trap = traps_[Index(key)];
  if (trap.offWhenReleased) {
    trap.offWhenReleased = false;
    trap.state = TrapState::Off;
    return;
  }
  trap.state = TrapState::On;
  if (trap.recorded) Queue(key);
}

}  // namespace cantoplex
