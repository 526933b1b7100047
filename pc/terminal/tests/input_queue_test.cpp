/*
 * Checks that InputQueue hands events to a sink in order, stops at the first one refused and keeps
 * the rest for the next Deliver, and that it holds at most kMaxEvents. Ring plays the sink and
 * records what it accepted.
 */
#include "pc/terminal/input_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pc::terminal {
namespace {

InputEvent Key(uint16_t code) {
  InputEvent e;
  e.key = {code, 0};
  return e;
}

InputEvent Mouse(int column) {
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.column = column;
  return e;
}

// A keyboard ring with room for `room` keys; what it took, in order.
struct Ring {
  int room;
  std::vector<std::string> taken;
  // The mouse is accepted even with no room, so when a mouse event waits it is the queue holding
  // it behind a key.
  bool operator()(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::kMouse) {
      taken.push_back("mouse " + std::to_string(e.column));
      return true;
    }
    if (room == 0) return false;
    --room;
    taken.push_back("key " + std::to_string(e.key.code));
    return true;
  }
};

TEST(InputQueue, KeysGoInAsTheRingGetsRoomAndTheMouseWaitsForThem) {
  InputQueue q;
  std::vector<InputEvent> events = {Key(1), Key(2), Mouse(7), Key(3)};
  q.Add(events);
  EXPECT_TRUE(events.empty());
  Ring ring{1, {}};
  // std::ref makes the calls update this ring's room and taken, not those of a copy. Key 1 uses
  // the only room, key 2 is refused, and three events stay.
  q.Deliver(std::ref(ring));
  EXPECT_EQ(ring.taken, (std::vector<std::string>{"key 1"}));
  EXPECT_EQ(q.size(), 3u);
  // Later input waits behind what waits already.
  events = {Key(4)};
  q.Add(events);
  ring.room = 2;
  q.Deliver(std::ref(ring));
  EXPECT_EQ(ring.taken, (std::vector<std::string>{"key 1", "key 2", "mouse 7", "key 3"}));
  ring.room = 5;
  q.Deliver(std::ref(ring));
  EXPECT_EQ(ring.taken.back(), "key 4");
  EXPECT_TRUE(q.empty());
}

TEST(InputQueue, AFloodBeyondTheLimitIsDropped) {
  InputQueue q;
  std::vector<InputEvent> events(InputQueue::kMaxEvents + 10, Key(1));
  // Marks the newest event, so that ending on key 1 proves the overflow is cut from the end.
  events.back() = Key(2);
  q.Add(events);
  EXPECT_EQ(q.size(), InputQueue::kMaxEvents);
  Ring ring{static_cast<int>(InputQueue::kMaxEvents) + 10, {}};
  q.Deliver(std::ref(ring));
  EXPECT_EQ(ring.taken.size(), InputQueue::kMaxEvents);
  EXPECT_EQ(ring.taken.back(), "key 1");
}

}  // namespace
}  // namespace pc::terminal
