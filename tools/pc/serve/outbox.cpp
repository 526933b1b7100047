/*
 * Keeps bytes_ equal to the data in the queue, and swaps a backlog over budget for the stale
 * state, in which Add drops messages until Refresh.
 */
#include "tools/pc/serve/outbox.h"

#include <utility>

namespace pc_serve {

void Outbox::Add(Message m) {
  if (stale_) return;
  if (bytes_ + m.data.size() > budget_) {
    Lose();
    return;
  }
  bytes_ += m.data.size();
  // Only neighbouring stream bytes are joined; a status message between them keeps its place.
  if (!m.text && !queue_.empty() && !queue_.back().text)
    queue_.back().data += m.data;
  else
    queue_.push_back(std::move(m));
}

void Outbox::Lose() {
  queue_.clear();
  bytes_ = 0;
  stale_ = true;
}

void Outbox::Refresh(Message status, Message screen) {
  queue_.clear();
  // The budget is not applied to the fresh screen, but its bytes count against later Adds.
  bytes_ = status.data.size() + screen.data.size();
  queue_.push_back(std::move(status));
  queue_.push_back(std::move(screen));
  stale_ = false;
}

Message Outbox::Take() {
  // The queue must not be empty: callers test empty() first.
  Message m = std::move(queue_.front());
  queue_.pop_front();
  bytes_ -= m.data.size();
  return m;
}

}  // namespace pc_serve
