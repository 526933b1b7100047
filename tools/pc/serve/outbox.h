// What waits to be sent to one viewer: the shared stream's bytes and the
// status messages, in order, within a byte budget. A viewer that falls
// further behind loses what waits and is drawn afresh when it catches up.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace pc_serve {

struct Message {
  bool text = false;  // a status message (JSON), else terminal bytes
  std::string data;
};

class Outbox {
 public:
  explicit Outbox(std::size_t budget) : budget_(budget) {}

  // Queues stream bytes or a status message, unless the viewer waits for
  // a fresh screen anyway.
  void Add(Message m);
  // Drops what waits: the next Take gives nothing until Refresh.
  void Lose();
  // Whether the viewer is to be drawn afresh before anything else.
  bool stale() const { return stale_; }
  // The fresh screen, in place of everything lost.
  void Refresh(Message status, Message screen);

  bool empty() const { return queue_.empty(); }
  // The next message to send (adjacent stream bytes in one).
  Message Take();
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t budget_;
  std::deque<Message> queue_;
  std::size_t bytes_ = 0;
  bool stale_ = true;  // a new viewer is drawn afresh first
};

}  // namespace pc_serve
