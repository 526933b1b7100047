#include "pc/terminal/resize.h"

#include <gtest/gtest.h>

namespace pc::terminal {
namespace {

struct Step {
  int rows, width, height;
  std::string sent;
};

TEST(Resize, AsksForTheRowsOnceAndForTheOldSizeBackWhenTheyFitAgain) {
  const std::vector<std::vector<Step>> cases = {
      // Taken: 33 rows asked once, 25 x 100 asked back.
      {{25, 100, 25, ""},
       {33, 100, 25, "\x1b[8;33;100t"},
       {33, 100, 33, ""},
       {25, 100, 33, "\x1b[8;25;100t"},
       {25, 100, 25, ""}},
      // Refused: asked once only; nothing to give back.
      {{33, 80, 24, "\x1b[8;33;80t"},
       {33, 80, 24, ""},
       {33, 80, 24, ""},
       {25, 80, 24, "\x1b[8;25;80t"}},
      {{33, 80, 25, "\x1b[8;33;80t"}, {25, 80, 25, ""}, {33, 80, 25, "\x1b[8;33;80t"}},
      // A narrow terminal is asked for the 80 columns too; a tall one for nothing.
      {{33, 60, 25, "\x1b[8;33;80t"}},
      {{33, 80, 50, ""}, {50, 80, 50, ""}},
      // Shrunk under the machine (a window corner dragged): the size it was
      // drawn at is asked for, and nothing more once the user made it another.
      {{25, 80, 25, ""}, {25, 40, 10, "\x1b[8;25;80t"}, {25, 100, 30, ""}, {25, 100, 25, ""}},
      {{25, 100, 25, ""}, {25, 60, 20, "\x1b[8;25;100t"}, {25, 40, 10, ""}, {25, 100, 25, ""}},
      // Grown for 33 rows, then made larger by the user: left so.
      {{33, 80, 25, "\x1b[8;33;80t"}, {33, 90, 40, ""}, {25, 90, 40, ""}},
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    TerminalState t{};
    for (std::size_t i = 0; i < cases[c].size(); ++i) {
      const Step& s = cases[c][i];
      std::string out;
      AskForRows(t, s.rows, s.width, s.height, out);
      EXPECT_EQ(out, s.sent) << "case " << c << " step " << i;
      // Drawn at that size.
      t.valid = 1;
      t.width = static_cast<uint16_t>(s.width);
      t.height = static_cast<uint16_t>(s.height);
    }
  }
}

TEST(Resize, TheOldSizeIsAskedBackWhenTheTerminalIsGivenBack) {
  TerminalState t{};
  char buf[32];
  EXPECT_EQ(SizeBackRequest(t, 80, 33, buf, sizeof buf), 0u);
  std::string out;
  AskForRows(t, 33, 80, 25, out);
  EXPECT_EQ(std::string(buf, SizeBackRequest(t, 80, 33, buf, sizeof buf)), "\x1b[8;25;80t");
  // A terminal that never grew is asked for nothing, nor one the user
  // made another size since.
  EXPECT_EQ(SizeBackRequest(t, 80, 25, buf, sizeof buf), 0u);
  EXPECT_EQ(SizeBackRequest(t, 100, 30, buf, sizeof buf), 0u);
  EXPECT_EQ(SizeBackRequest(t, 80, 40, buf, sizeof buf), 0u);
}

TEST(Resize, ASizeTheUserOnlyPassedThroughIsNeverAskedBack) {
  TerminalState t{};
  std::string out;
  AskForRows(t, 25, 80, 25, out);
  t.valid = 1;
  t.width = 80;
  t.height = 25;
  AskForRows(t, 25, 40, 10, out);
  EXPECT_EQ(out, "\x1b[8;25;80t");
  char buf[32];
  // Whether the terminal took the request or the user went on to 100 x 30.
  EXPECT_EQ(SizeBackRequest(t, 80, 25, buf, sizeof buf), 0u);
  EXPECT_EQ(SizeBackRequest(t, 100, 30, buf, sizeof buf), 0u);
}

}  // namespace
}  // namespace pc::terminal
