/*
 * Queues decoded events up to the limit and empties the caller's vector regardless.
 */
#include "pc/terminal/input_queue.h"

namespace pc::terminal {

void InputQueue::Add(std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (waiting_.size() >= kMaxEvents) break;
    waiting_.push_back(e);
  }
  events.clear();
}

}  // namespace pc::terminal
