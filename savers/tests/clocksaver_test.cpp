// CLOCKSAVER end to end, under a frozen clock (the same seed before every
// couplet) and a row count of 0, so the last drawing stays to be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/testing/test_machine.h"
#include "savers/clock_text.h"
#include "savers/saver_random.h"
#include "savers/tests/saver_machine.h"

namespace savers::testing {
namespace {

using namespace pc::literals;

const std::string kCode(kLaunchCode);
const std::string kFirstLine = pc::cp437::ToUtf8Glyphs(" Wenn allzu früh der Morgen graut,"_cp437);
const std::string kSecondLine = " dann ist der ganze Tag versaut";

pc::testing::TestMachine FrozenMachine(const pc::dos::TimeOfDay& time) {
  pc::NewMachineOptions options;
  options.clock = ClockSetting(time);
  options.time_scale = 0.01;
  return pc::testing::TestMachine(options);
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string AllRows(pc::testing::TestMachine& m) {
  std::string all;
  for (const std::string& row : m.Screen()) all += row + "\n";
  return all;
}

// The draws of one couplet and clock in their order: the couplet's first
// place and colour, its second place, then the clock's column and row and
// the colours of its two displays.
struct CycleDraws {
  int y1, x1, colour, y2, x2, clock_x, clock_y, clock_colour1, clock_colour2;
};
CycleDraws Draws(const pc::dos::TimeOfDay& time, bool second_line) {
  TimeSeededRandom random;
  random.SeedFromTime(time);
  CycleDraws d{};
  d.y1 = random.Random(25);
  d.x1 = random.Random(38);
  d.colour = ColourDraw(random);
  if (second_line) {
    d.y2 = random.Random(25);
    d.x2 = random.Random(38);
  }
  d.clock_x = random.Random(71);
  d.clock_y = random.Random(25);
  d.clock_colour1 = ColourDraw(random);
  d.clock_colour2 = ColourDraw(random);
  return d;
}

TEST(ClockSaver, TimeText) {
  struct Case {
    pc::dos::TimeOfDay time;
    std::string text;
  } cases[] = {{{9, 5, 7, 0}, " 9:05.07"}, {{23, 59, 59, 0}, "23:59.59"}};
  for (const Case& c : cases) {
    auto m = FrozenMachine(c.time);
    const LiveResult r = RunUntil(m, "clocksaver", {kCode, "0"},
                                  [&] { return AllRows(m).find(c.text) != std::string::npos; });
    ASSERT_TRUE(r.key_typed) << m.ScreenDump();
    EXPECT_EQ(r.run.exit_code, 0);
    EXPECT_GE(Count(AllRows(m), c.text), 1) << m.ScreenDump();
    EXPECT_EQ(KeysWaiting(m), "x");
  }
}

TEST(ClockSaver, KeyInTheCoupletPauseLeavesTheSecondLineOutAndShowsTheTimeOnce) {
  // A clock drawn for column 0 is written right behind the first line, so
  // every display of the time shows.
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    const CycleDraws d = Draws(t, false);
    return d.clock_x == 0 && d.x1 >= 1 && d.y1 >= 1;
  });
  ASSERT_TRUE(time);
  const CycleDraws d = Draws(*time, false);
  const std::string clock = ClockText(*time);
  auto m = FrozenMachine(*time);

  const LiveResult r =
      RunUntil(m, "clocksaver", {kCode, "0"}, [&] { return m.Text(d.x1, d.y1, 34) == kFirstLine; });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(r.run.exit_code, 0);
  EXPECT_EQ(m.Text(d.x1, d.y1, 42), kFirstLine + clock) << m.ScreenDump();
  EXPECT_EQ(Count(AllRows(m), clock), 1) << m.ScreenDump();
  EXPECT_EQ(Count(AllRows(m), kSecondLine), 0) << m.ScreenDump();
  EXPECT_EQ(m.Attr(d.x1, d.y1), d.colour);
  EXPECT_EQ(KeysWaiting(m), "x");
}

TEST(ClockSaver, SecondLineAfterTheFirstThenTwoDisplaysOfTheTimeAtOnePlace) {
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    const CycleDraws d = Draws(t, true);
    return d.clock_x == 0 && d.x1 >= 1 && d.y1 >= 1 && d.x2 >= 1 && d.x2 <= 34 && d.y2 >= 1 &&
           d.y1 != d.y2;
  });
  ASSERT_TRUE(time);
  const CycleDraws d = Draws(*time, true);
  const std::string clock = ClockText(*time);
  auto m = FrozenMachine(*time);

  // Column 0 puts the second display right behind the first.
  const std::string line = kSecondLine + clock + clock;
  const auto length = static_cast<int>(line.size());
  const LiveResult r =
      RunUntil(m, "clocksaver", {kCode, "0"}, [&] { return m.Text(d.x2, d.y2, length) == line; });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(m.Text(d.x1, d.y1, 34), kFirstLine) << m.ScreenDump();
  EXPECT_EQ(m.Text(d.x2, d.y2, length), line);
  // Both lines in the couplet's one colour.
  EXPECT_EQ(m.Attr(d.x1, d.y1), d.colour);
  EXPECT_EQ(m.Attr(d.x2, d.y2), d.colour);
}

TEST(ClockSaver, SecondDisplayOfTheTimeOverwritesTheFirstInAColourOfItsOwn) {
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    const CycleDraws d = Draws(t, true);
    return d.x1 >= 1 && d.y1 >= 1 && d.x2 >= 1 && d.y2 >= 1 && d.clock_x >= 1 && d.clock_y >= 1 &&
           d.clock_y != d.y1 && d.clock_y != d.y2 && d.clock_colour1 != d.clock_colour2;
  });
  ASSERT_TRUE(time);
  const CycleDraws d = Draws(*time, true);
  const std::string clock = ClockText(*time);
  auto m = FrozenMachine(*time);

  // The colours the time shows in at its place, in order.
  std::vector<int> colours;
  const LiveResult r = RunUntil(
      m, "clocksaver", {kCode, "0"},
      [&] {
        // Colour read on both sides of the text, so that a display torn by
        // the next clear screen is not taken for one.
        const int colour = m.Attr(d.clock_x, d.clock_y);
        if (m.Text(d.clock_x, d.clock_y, 8) != clock || m.Attr(d.clock_x, d.clock_y) != colour)
          return false;
        if (colours.empty() || colours.back() != colour) colours.push_back(colour);
        return colours.size() == 2;
      },
      5);
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(colours, (std::vector<int>{d.clock_colour1, d.clock_colour2}));
  EXPECT_EQ(Count(AllRows(m), clock), 1) << m.ScreenDump();
  for (int x = d.clock_x; x < d.clock_x + 8; ++x) EXPECT_EQ(m.Attr(x, d.clock_y), d.clock_colour2);
}

}  // namespace
}  // namespace savers::testing
