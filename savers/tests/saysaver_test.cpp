// SAYSAVER end to end. With a frozen clock the generator gets the same seed
// before every saying, so the test knows from the saver's own selection
// rules which saying comes where. A row count of 0 restores nothing: the
// saver's last drawing stays to be read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/testing/test_machine.h"
#include "savers/saver_random.h"
#include "savers/saying_selection.h"
#include "savers/sayings.h"
#include "savers/tests/saver_machine.h"

namespace savers::testing {
namespace {

const std::string kCode(kLaunchCode);

struct Drawn {
  int saying;
  SayingPlace place;
};

// What a saying of the cycle draws under a frozen clock.
Drawn DrawFor(const pc::dos::TimeOfDay& time, SayingCycle& cycle) {
  TimeSeededRandom random;
  random.SeedFromTime(time);
  Drawn d{};
  d.saying = PickSaying(cycle, random);
  d.place = DrawSayingPlace(random);
  return d;
}

pc::testing::TestMachine FrozenMachine(const pc::dos::TimeOfDay& time, double scale) {
  pc::NewMachineOptions options;
  options.clock = ClockSetting(time);
  options.time_scale = scale;
  return pc::testing::TestMachine(options);
}

// A whole screen row as the test machine reads it back, from CP437 text.
std::string Padded(std::string cp437) {
  cp437.resize(80, ' ');
  return pc::cp437::ToUtf8Glyphs(cp437);
}

// Rows 1 and 2 as the round and saying numbers, or empty while the saver
// is between clearing and writing them.
std::pair<std::string, std::string> Numbers(pc::testing::TestMachine& m) {
  auto number = [&](int y) {
    std::string digits;
    for (int x = 1; x <= 3 && m.Char(x, y) >= '0' && m.Char(x, y) <= '9'; ++x)
      digits += static_cast<char>(m.Char(x, y));
    return digits;
  };
  return {number(1), number(2)};
}

TEST(SaySaver, FirstSayingShowsRoundOneAndItsNumber) {
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    SayingCycle cycle;
    return DrawFor(t, cycle).place.row >= 3;
  });
  ASSERT_TRUE(time);
  SayingCycle cycle;
  const Drawn first = DrawFor(*time, cycle);
  auto m = FrozenMachine(*time, 0.01);

  const char first_letter = Saying(first.saying)[0];
  const LiveResult r = RunUntil(m, "saysaver", {kCode, "0"}, [&] {
    return m.Char(first.place.offset + 1, first.place.row) == static_cast<uint8_t>(first_letter);
  });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(r.run.exit_code, 0);
  EXPECT_EQ(m.Row(1), Padded("1"));
  EXPECT_EQ(m.Row(2), Padded(std::to_string(first.saying)));
  EXPECT_EQ(m.Attr(1, 1), 0x07);
  EXPECT_EQ(m.Attr(first.place.offset + 1, first.place.row), first.place.colour);
  EXPECT_EQ(KeysWaiting(m), "x");
}

TEST(SaySaver, ThirteenRoundsMakeACycleAndAShownSayingIsPickedOnceMore) {
  // Under a frozen clock round 1 shows the first pick; every later round
  // finds it shown and takes the second pick, until round 14 starts afresh.
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    SayingCycle cycle;
    const Drawn first = DrawFor(t, cycle);
    const Drawn again = DrawFor(t, cycle);
    return first.saying != again.saying && first.place.row >= 3 && again.place.row >= 3;
  });
  ASSERT_TRUE(time);
  SayingCycle cycle;
  const int first = DrawFor(*time, cycle).saying;
  const int second = DrawFor(*time, cycle).saying;
  std::vector<std::pair<std::string, std::string>> expected;
  for (int round = 1; round <= 13; ++round)
    expected.emplace_back(std::to_string(round), std::to_string(round == 1 ? first : second));
  expected.emplace_back("1", std::to_string(first));

  auto m = FrozenMachine(*time, 0.01);
  std::vector<std::pair<std::string, std::string>> seen;
  const LiveResult r = RunUntil(m, "saysaver", {kCode, "0"}, [&] {
    // Read twice so that a pair torn by a clear screen in between is not
    // taken for one.
    const auto numbers = Numbers(m);
    if (numbers.first.empty() || numbers.second.empty() || Numbers(m) != numbers) return false;
    if (seen.empty() || seen.back() != numbers) seen.push_back(numbers);
    return seen.size() == expected.size();
  });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(seen, expected);
}

TEST(SaySaver, SayingPastColumn80GoesOnAtColumn1OfTheNextRow) {
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    SayingCycle cycle;
    const Drawn d = DrawFor(t, cycle);
    return d.saying == 10 && d.place.offset == 37 && d.place.row >= 3 && d.place.row <= 23;
  });
  ASSERT_TRUE(time);
  SayingCycle cycle;
  const Drawn d = DrawFor(*time, cycle);
  const std::string saying = pc::cp437::ToUtf8Text(Saying(10));
  ASSERT_EQ(saying.size(), 69u);
  auto m = FrozenMachine(*time, 0.05);

  const int y = d.place.row;
  const std::string tail = saying.substr(43);  // 26 characters
  const LiveResult r =
      RunUntil(m, "saysaver", {kCode, "0"}, [&] { return m.Text(1, y + 1, 26) == tail; });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(m.Text(38, y, 43), saying.substr(0, 43));
  EXPECT_EQ(m.Text(1, y + 1, 26), tail);
  EXPECT_EQ(m.Char(27, y + 1), ' ');
  for (int x = 1; x <= 26; ++x) EXPECT_EQ(m.Attr(x, y + 1), d.place.colour) << x;
}

TEST(SaySaver, SayingForRowZeroIsTypedBehindTheSayingNumber) {
  const auto time = FindTime([](pc::dos::TimeOfDay t) {
    SayingCycle cycle;
    const Drawn d = DrawFor(t, cycle);
    return d.place.row == 0 && d.saying >= 2 && d.saying <= 9;
  });
  ASSERT_TRUE(time);
  SayingCycle cycle;
  const Drawn d = DrawFor(*time, cycle);
  const std::string_view saying = Saying(d.saying);
  auto m = FrozenMachine(*time, 0.05);

  const auto length = static_cast<int>(saying.size());
  const LiveResult r = RunUntil(m, "saysaver", {kCode, "0"}, [&] {
    return m.Text(2, 2, length) == pc::cp437::ToUtf8Glyphs(saying);
  });
  ASSERT_TRUE(r.key_typed) << m.ScreenDump();
  EXPECT_EQ(m.Row(2), Padded(std::to_string(d.saying) + std::string(saying)));
}

}  // namespace
}  // namespace savers::testing
