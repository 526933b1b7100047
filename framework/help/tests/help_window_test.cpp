// The help window on the screen: the topic wrapped to the window, keywords
// in the colours of palette entries 128 to 135, Tab and Enter following a
// cross reference, scrolling, and the text for a context without help.
#include <gtest/gtest.h>

#include "framework/help/compiler/help_source.h"
#include "framework/help/help.h"
#include "framework/help/tests/help_test_files.h"
#include "framework/tests/test_app.h"

namespace fw::testing {
namespace {

// An application with the help window's palette entries.
class HelpApp : public TestApp {
 public:
  // Reads AppPalette at the call, so a test picks its colours by setting that global before the
  // window is shown.
  TPalette GetPalette() const override { return HelpApplicationPalette(AppPalette); }
};

// The window, 50 by 18, centred on the desktop of rows 1 to 23.
constexpr int kLeft = 15, kTop = 3;

// Columns [x, x + width) of row y, as UTF-8.
std::string Cut(int y, int x, int width) {
  std::string row = ScreenRow(y), out;
  int col = 0;
  // `col` counts characters while `i` counts bytes. The lead byte gives the length: ü takes two
  // bytes and ║ three, yet each fills one column. A row that ends early gives a shorter result.
  for (std::size_t i = 0; i < row.size(); ++col) {
    auto c = static_cast<unsigned char>(row[i]);
    std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (col >= x && col < x + width) out += row.substr(i, len);
    i += len;
  }
  return out;
}

std::string Window() {
  std::string s;
  for (int y = kTop; y < kTop + 18; ++y) s += Cut(y, kLeft, 50) + "\n";
  return s;
}

class HelpWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests that need another text overwrite this file before they call Show, which opens it anew
    // each time.
    PutFile("C:\\TEXT.HLF", SampleFile());
    app_.Init();
  }
  void TearDown() override {
    app_.Done();
    // AppPalette is global and would otherwise carry one test's palette into the next.
    AppPalette = apColor;
  }
  // Runs the help window of `context` modally; `inside` runs while it shows.
  void Show(uint16_t context, std::vector<TestApp::Step> inside) {
    // The last step closes the window; without it ExecView would not return and the script would
    // hang.
    inside.push_back([] { TypeKeys("{Esc}"); });
    // The inner steps are queued before ExecView, which blocks until the window ends. Destroy then
    // deletes the window and with it the help file, so `window_` may be used only by steps in
    // `inside`, and results must be copied out to locals of the test.
    app_.RunScript({[&] {
      app_.Then(inside);
      window_ = new THelpWindow(OpenHelpFile("C:\\TEXT.HLF"), context);
      Desktop->ExecView(window_);
      Destroy(window_);
    }});
  }

  // Declared first, so it is set up before the application and torn down after it.
  pc::testing::ScopedProcess process_;
  HelpApp app_;
  THelpWindow* window_ = nullptr;
};

TEST_F(HelpWindow, ShowsTheTopicWrappedWithItsKeywords) {
  std::string text;
  Show(1, {[&] { text = Window(); }});
  // The text wraps at the viewer's 46 columns: the first row ends after "und" at 44, as " Fenster"
  // would take it to 52.
  EXPECT_EQ(text,
            "╔═[■]═════════════════ Help ═════════════════[↑]═╗\n"
            "║ Willkommen in der Hilfe. Die Menüs Datei und   ▲\n"
            "║ Fenster erklären sich selbst; hier steht nur   ■\n"
            "║ das Nötigste.                                  ▒\n"
            "║                                                ▒\n"
            "║   F1   Hilfe                                   ▒\n"
            "║   F10  Menü                                    ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▒\n"
            "║                                                ▼\n"
            "╚═◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘\n");
}

TEST_F(HelpWindow, ColoursComeFromEntries128To135) {
  struct Case {
    int palette;
    uint8_t frame, bar, text, keyword, selected;
  };
  // Each attribute holds the background in its high four bits and the foreground in its low four:
  // 0x1E is yellow on blue.
  for (const Case& c : {Case{apColor, 0x3F, 0x13, 0x30, 0x3E, 0x1E},
                        Case{apBlackWhite, 0x0F, 0x70, 0x07, 0x0F, 0x70},
                        Case{apMonochrome, 0x0F, 0x70, 0x07, 0x0F, 0x70}}) {
    AppPalette = c.palette;
    // "Datei" (selected first) and "Fenster" on the first text row.
    const int row = kTop + 1, datei = kLeft + 37, fenster = kLeft + 2;
    uint8_t frame = 0, bar = 0, text = 0, first = 0, second = 0, firstAfterTab = 0,
            secondAfterTab = 0;
    Show(1, {[&] {
               frame = ScreenAttr(kLeft, kTop);
               // Five rows down is the plain ground of the vertical bar, below its arrow and
               // thumb.
               bar = ScreenAttr(kLeft + 49, kTop + 5);
               text = ScreenAttr(kLeft + 2, row);
               first = ScreenAttr(datei, row);
               // "Fenster" has wrapped to the start of the second text row, hence row + 1.
               second = ScreenAttr(fenster, row + 1);
               TypeKeys("{Tab}");
             },
             [&] {
               // Now the last letters are read, 4 and 6 columns on, where the first letters were
               // read before Tab. Together they show that a keyword changes colour over its whole
               // length.
               firstAfterTab = ScreenAttr(datei + 4, row);
               secondAfterTab = ScreenAttr(fenster + 6, row + 1);
             }});
    EXPECT_EQ(frame, c.frame) << c.palette;
    EXPECT_EQ(bar, c.bar) << c.palette;
    EXPECT_EQ(text, c.text) << c.palette;
    EXPECT_EQ(first, c.selected) << c.palette;
    EXPECT_EQ(second, c.keyword) << c.palette;
    EXPECT_EQ(firstAfterTab, c.keyword) << c.palette;
    EXPECT_EQ(secondAfterTab, c.selected) << c.palette;
  }
}

TEST_F(HelpWindow, TabAndEnterFollowACrossReference) {
  std::string title, line, back;
  // Tab moves from "Datei" to "Fenster", and Enter opens topic 2. That topic has a single cross
  // reference, so Shift-Tab wraps round to it again and Enter leads on to topic 1.
  Show(1, {[&] { TypeKeys("{Tab}{Enter}"); },
           [&] {
             line = Cut(kTop + 1, kLeft + 2, 46);
             TypeKeys("{Shift-Tab}{Enter}");
           },
           [&] { back = Cut(kTop + 1, kLeft + 2, 46); }});
  EXPECT_EQ(line, "Fenster lassen sich nebeneinander oder        ");
  EXPECT_EQ(back, "Das Menü Datei öffnet Dateien und beendet das ");
}

TEST_F(HelpWindow, ClickSelectsAKeywordAndDoubleClickFollowsIt) {
  // Two columns of frame and margin plus the 35 characters before "Datei" give 37.
  const int datei = kLeft + 37, fenster = kLeft + 2;
  uint8_t clicked = 0;
  std::string line;
  // Every press and release is a step of its own, so that the window handles each before the next.
  // The two presses on "Datei" at one spot form the double click; the single click on "Fenster"
  // before them must only select.
  Show(1,
       {[&] { SetMouse(fenster, kTop + 2, mbLeftButton); }, [&] { SetMouse(fenster, kTop + 2, 0); },
        [&] {
          clicked = ScreenAttr(fenster, kTop + 2);
          SetMouse(datei, kTop + 1, mbLeftButton);
        },
        [&] { SetMouse(datei, kTop + 1, 0); }, [&] { SetMouse(datei, kTop + 1, mbLeftButton); },
        [&] { SetMouse(datei, kTop + 1, 0); }, [&] { line = Cut(kTop + 1, kLeft + 2, 14); }});
  EXPECT_EQ(clicked, 0x1E);
  EXPECT_EQ(line, "Das Menü Datei");
}

TEST_F(HelpWindow, ZoomWrapsTheTextAgain) {
  std::string line;
  // Zoomed, the text starts at row 2 below the frame and is 76 columns wide. The words up to
  // "selbst;" take 74, and " hier" would need 79.
  Show(1, {[&] { window_->Zoom(); }, [&] { line = Cut(2, 2, 76); }});
  EXPECT_EQ(line, "Willkommen in der Hilfe. Die Menüs Datei und Fenster erklären sich selbst;  ");
}

TEST_F(HelpWindow, ContextWithoutTopicSaysSo) {
  std::string line;
  // The cut starts in the margin column, so that column and the text's own leading space give two
  // spaces: 2 + 34 + 12 = 48.
  Show(999, {[&] { line = Cut(kTop + 1, kLeft + 1, 48); }});
  EXPECT_EQ(line, "  No help available in this context." + std::string(12, ' '));
}

TEST_F(HelpWindow, KeysAndScrollBarScrollTheText) {
  std::string source = ".topic Lang 7\n";
  // The '|' keeps each line a paragraph of its own instead of joining them all into one wrapped
  // text.
  for (int i = 1; i <= 40; ++i) source += "|Zeile " + std::to_string(i) + "\n";
  std::string error;
  PutFile("C:\\TEXT.HLF", help::Encode(*help::CompileHelpSource(source, error)));
  std::vector<int> tops;
  auto top = [&] { tops.push_back(window_->viewer->delta.y); };
  std::string first;
  Show(7, {[&] { TypeKeys("{PgDn}"); }, top, [&] { TypeKeys("{Down}{Down}"); }, top,
           [&] { TypeKeys("{Ctrl-PgDn}"); }, top, [&] { TypeKeys("{PgUp}{Up}"); }, top,
           [&] {
             first = Cut(kTop + 1, kLeft + 2, 8);
             window_->viewer->vScrollBar->SetValue(3);
           },
           top});
  // With 40 lines in 16 rows the last top line is 24. PgDn moves 15, leaving one line in common;
  // two Downs give 17, and Ctrl-PgDn goes to 24. PgUp and Up give 24 - 15 - 1 = 8, which shows
  // "Zeile 9" on top since lines count from 0. Setting the bar to 3 moves the text along.
  EXPECT_EQ(tops, (std::vector<int>{15, 17, 24, 8, 3}));
  EXPECT_EQ(first, "Zeile 9 ");
}

}  // namespace
}  // namespace fw::testing
