/*
 * Checks the key notation in both directions: Parse turns a string into a list of steps, and
 * Format turns a key code back into notation. A failed Parse gives an empty result and puts its
 * reason in the error string, so the tests print that string when a parse they need fails. Results
 * are tested with ASSERT before they are dereferenced, because going on with an empty one would be
 * undefined.
 */
#include "pc/bios/keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
  const char* notation;
  uint16_t code;
};

// The high byte of a code is the scan code and the low byte the character: "a" is 1Eh and 61h,
// hence 0x1E61. Keys without a character have a low byte of 0, as {F1} does. {Alt-!} equals
// {Alt-1} because both characters sit on the same key. Names are matched without regard to case,
// and a literal brace is written {{}.
TEST(KeyNotation, NamesGiveThePcScanCodes) {
  const KeyCase cases[] = {
      {"a", 0x1E61},           {"A", 0x1E41},        {"d", 0x2064},
      {"1", 0x0231},           {"ä", 0x2884},        {"Ü", 0x1A9A},
      {"ß", 0x0CE1},           {" ", 0x3920},        {"{Enter}", 0x1C0D},
      {"{Esc}", 0x011B},       {"{Tab}", 0x0F09},    {"{Shift-Tab}", 0x0F00},
      {"{Backspace}", 0x0E08}, {"{Up}", 0x4800},     {"{Down}", 0x5000},
      {"{PgUp}", 0x4900},      {"{PgDn}", 0x5100},   {"{Home}", 0x4700},
      {"{End}", 0x4F00},       {"{Ins}", 0x5200},    {"{Del}", 0x5300},
      {"{F1}", 0x3B00},        {"{F10}", 0x4400},    {"{F12}", 0x8600},
      {"{Alt-X}", 0x2D00},     {"{alt-x}", 0x2D00},  {"{Ctrl-F5}", 0x6200},
      {"{Shift-F6}", 0x5900},  {"{Alt-F3}", 0x6A00}, {"{Ctrl-Left}", 0x7300},
      {"{Ctrl-Q}", 0x1011},    {"{Alt-1}", 0x7800},  {"{Key 2D00}", 0x2D00},
      {"{{}", 0x1A7B},         {"{Alt-!}", 0x7800},  {"{Alt-+}", 0x8300},
      {"{PageUp}", 0x4900},    {"{F11}", 0x8500},    {"{Escape}", 0x011B},
      {"{pagedown}", 0x5100},  {"{Space}", 0x3920},  {"{Insert}", 0x5200},
      {"{Delete}", 0x5300},
  };
  for (const auto& c : cases) {
    std::string error;
    auto steps = pc::keys::Parse(c.notation, error);
    ASSERT_TRUE(steps) << c.notation << ": " << error;
    // One notation must give one step; a name read as separate letters would fail here.
    ASSERT_EQ(steps->size(), 1u) << c.notation;
    EXPECT_EQ((*steps)[0].key.code, c.code) << c.notation;
  }
}

// Del has the code 0x5300 with or without Shift, so only the flag tells the two apart.
TEST(KeyNotation, ShiftedKeysCarryTheShiftFlag) {
  std::string error;
  auto steps = pc::keys::Parse("a{Shift-Del}", error);
  ASSERT_TRUE(steps);
  EXPECT_EQ((*steps)[0].key.shift, 0);
  EXPECT_EQ((*steps)[1].key.code, 0x5300);
  EXPECT_NE((*steps)[1].key.shift, 0);
}

TEST(KeyNotation, WaitsTextsAndMouseSteps) {
  std::string error;
  auto steps = pc::keys::Parse("{Wait 250}{WaitText Bitte warten}{Mouse 40 14 1}x", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 4u);
  EXPECT_EQ((*steps)[0].kind, pc::keys::Step::Kind::kWait);
  EXPECT_EQ((*steps)[0].ms, 250);
  EXPECT_EQ((*steps)[1].text, "Bitte warten");
  EXPECT_EQ((*steps)[2].kind, pc::keys::Step::Kind::kMouse);
  EXPECT_EQ((*steps)[2].x, 40);
  EXPECT_EQ((*steps)[2].y, 14);
  EXPECT_EQ((*steps)[2].buttons, 1);
}

// The cases are an unclosed brace, an unknown modifier, a missing argument, one that is not a
// number, too few numbers, and a character without a key code.
TEST(KeyNotation, BadNotationIsRefusedWithAReason) {
  for (const char* bad : {"{Enter", "{Hyper-X}", "{Wait}", "{Wait x}", "{Mouse 1 2}", "€"}) {
    std::string error;
    EXPECT_FALSE(pc::keys::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(KeyNotation, FormatReadsBackAsTheSameKey) {
  for (int code : {0x1C0D, 0x2D00, 0x4400, 0x6200, 0x5900, 0x1E61, 0x2884, 0x011B, 0x0F00, 0x1011,
                   0x7800, 0x1234}) {
    std::string text = pc::keys::Format(static_cast<uint16_t>(code)), error;
    auto steps = pc::keys::Parse(text, error);
    ASSERT_TRUE(steps) << text << ": " << error;
    EXPECT_EQ((*steps)[0].key.code, code) << text;
  }
  // The round trip would also pass if Format wrote {Key 2D00}, which Parse accepts, so the
  // preferred spelling is pinned here.
  EXPECT_EQ(pc::keys::Format(0x2D00), "{Alt-X}");
  EXPECT_EQ(pc::keys::Format(0x1C0D), "{Enter}");
}

}  // namespace
