/*
 * Tests the queue of messages that wait to go out to one viewer. Refresh starts it with a text
 * message and a screen, Add appends what the machine writes, and Take empties it in order. While
 * stale() holds, Add drops its message, so Refresh has to come first.
 */
#include "tools/pc/serve/outbox.h"

#include <gtest/gtest.h>

namespace pc_serve {
namespace {

TEST(Outbox, ANewViewerIsDrawnAfreshFirstAndStreamBytesGoOutTogether) {
  Outbox o(100);
  EXPECT_TRUE(o.stale());
  o.Add({false, "lost"});  // before its first screen: in that screen
  EXPECT_TRUE(o.empty());
  o.Refresh({true, "{}"}, {false, "screen"});
  o.Add({false, "a"});
  o.Add({false, "b"});
  o.Add({true, "{\"rows\":33}"});
  o.Add({false, "c"});
  const Message want[] = {{true, "{}"}, {false, "screenab"}, {true, "{\"rows\":33}"}, {false, "c"}};
  for (const Message& w : want) {
    ASSERT_FALSE(o.empty());
    Message m = o.Take();
    EXPECT_EQ(m.text, w.text);
    EXPECT_EQ(m.data, w.data);
  }
  EXPECT_TRUE(o.empty());
  EXPECT_EQ(o.bytes(), 0u);
}

TEST(Outbox, AViewerFarBehindLosesWhatWaitsAndIsDrawnAfresh) {
  Outbox o(100);
  o.Refresh({true, "{}"}, {false, "screen"});
  o.Take();
  // The screen's 6 bytes and nine times 10 make 96, within the budget of 100; ten more would make
  // 106.
  for (int i = 0; i < 9; ++i) o.Add({false, std::string(10, 'x')});
  EXPECT_FALSE(o.stale());
  o.Add({false, std::string(10, 'y')});  // past the budget
  EXPECT_TRUE(o.stale());
  EXPECT_TRUE(o.empty());
  EXPECT_EQ(o.bytes(), 0u);
  o.Add({false, "z"});
  EXPECT_TRUE(o.empty());
  o.Refresh({true, "{}"}, {false, "now"});
  EXPECT_EQ(o.Take().data, "{}");
  EXPECT_EQ(o.Take().data, "now");
}

}  // namespace
}  // namespace pc_serve
