// Input decoded but not yet taken by the machine. The keyboard ring holds 31
// keys and a paste brings more: the rest waits here, in order, and goes in
// as the ring gets room. A mouse event waits for the keys before it.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "pc/terminal/key_decoder.h"

namespace pc::terminal {

class InputQueue {
 public:
  // Beyond this many waiting events new ones are dropped: a program that
  // reads no keys must not make us hold a flood.
  static constexpr std::size_t kMaxEvents = 4096;

  // Appends `events` (emptied) behind what waits.
  void Add(std::vector<InputEvent>& events);

  // Hands waiting events to `take` oldest first, until it refuses one
  // (returns false: the ring is full); that one stays first in line.
  template <typename Take>
  void Deliver(Take take) {
    while (!waiting_.empty() && take(waiting_.front())) waiting_.pop_front();
  }

  bool empty() const { return waiting_.empty(); }
  std::size_t size() const { return waiting_.size(); }

 private:
  std::deque<InputEvent> waiting_;
};

}  // namespace pc::terminal
