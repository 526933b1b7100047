// Screen tests: views drawn into the test's machine, compared with literal
// rows of text and attributes.
#include <gtest/gtest.h>

#include <thread>

#include "framework/tests/test_app.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/dos/file.h"
#include "pc/machine/process.h"

namespace fw::testing {
namespace {

// Cuts the columns x to x + width - 1 out of the screen rows from..to, both included, and ends
// each row with a newline.
std::string Rows(int from, int to, int x, int width) {
  std::string s;
  for (int y = from; y <= to; ++y) {
    std::string row = ScreenRow(y);
    // Cut by glyphs: the rows are UTF-8.
    std::string out;
    // Counts screen columns while i counts bytes: "░" begins with 0xE2, so i moves on by 3 and col
    // by 1.
    int col = 0;
    for (std::size_t i = 0; i < row.size();) {
      std::size_t len = 1;
      auto c = static_cast<unsigned char>(row[i]);
      if (c >= 0xF0)
        len = 4;
      else if (c >= 0xE0)
        len = 3;
      else if (c >= 0xC0)
        len = 2;
      if (col >= x && col < x + width) out += row.substr(i, len);
      i += len;
      ++col;
    }
    s += out + "\n";
  }
  return s;
}

// The same cut for attributes, two hex digits a cell: a grey desktop cell 0x71 becomes "71", and a
// row of 43 cells has 86 digits.
std::string Attrs(int from, int to, int x, int width) {
  std::string s;
  // Two digits and the terminator fit.
  char hex[4];
  for (int y = from; y <= to; ++y) {
    for (int i = x; i < x + width; ++i) {
      std::snprintf(hex, sizeof hex, "%02X", ScreenAttr(i, y));
      s += hex;
    }
    s += "\n";
  }
  return s;
}

class Screen : public ::testing::Test {
 protected:
  // The default machine with a colour screen; tests that need other options build their own
  // process.
  pc::testing::ScopedProcess process_;
};

// The cut starts one column left of the box, which covers columns 20 to 59 and rows 8 to 16, and
// takes in its shadow of two columns and one row.
TEST_F(Screen, MessageBoxIsCentredWithItsButtonsAndShadow) {
  TestApp app;
  app.Init();
  std::string text, attrs;
  app.RunScript({[&] {
    app.Then({[&] {
      text = Rows(8, 17, 19, 43);
      attrs = Attrs(14, 17, 19, 43);
      TypeKeys("{Esc}");
    }});
    MessageBox("Hallo Welt", mfConfirmation | mfYesNoCancel);
  }});
  // The shadow does not show in the text, because it changes attributes only: the desktop pattern
  // stays the same beneath it.
  EXPECT_EQ(text,
            "░╔═[■]══════════ Confirm ═══════════════╗░░\n"
            "░║                                      ║░░\n"
            "░║  Hallo Welt                          ║░░\n"
            "░║                                      ║░░\n"
            "░║                                      ║░░\n"
            "░║                                      ║░░\n"
            "░║    Ja    ▄     Nein   ▄   Abbruch  ▄ ║░░\n"
            "░║ ▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀ ║░░\n"
            "░╚══════════════════════════════════════╝░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  // The focused default button (green, red hot letter), the others, their
  // black shadows on the grey box, the box's own shadow on the desktop.
  EXPECT_EQ(
      attrs,
      "717F2F2F2F2F2E2F2F2F2F2F7070702020202E2020202020207070702020202020202020202070707F0808\n"
      "717F70707070707070707070707070707070707070707070707070707070707070707070707070707F0808\n"
      "717F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F7F0808\n"
      "71717108080808080808080808080808080808080808080808080808080808080808080808080808080808\n");
  app.Done();
}

// The title is cut to "Ein se" to leave room for the number and the zoom icon. The attributes run
// from one cell of the rear window over the 20 of the front frame to one cell of desktop.
TEST_F(Screen, WindowFramesShowTitleNumberAndIconsWhenActive) {
  TestApp app;
  app.Init();
  auto* back = new TWindow(TRect(0, 0, 20, 5), "Hinten", 1);
  auto* front = new TWindow(TRect(10, 2, 30, 7), "Ein sehr langer Titel", 2);
  Desktop->Insert(back);
  // Inserted last, so it lies in front and is the active window.
  Desktop->Insert(front);
  std::string text, attrs;
  app.RunScript({[&] {
    text = Rows(1, 8, 0, 33);
    attrs = Attrs(3, 3, 9, 22);
  }});
  EXPECT_EQ(text,
            "┌───── Hinten ───1─┐░░░░░░░░░░░░░\n"
            "│                  │░░░░░░░░░░░░░\n"
            "│         ╔═[■] Ein se 2═[↑]═╗░░░\n"
            "│         ║                  ║░░░\n"
            "└─────────║                  ║░░░\n"
            "░░░░░░░░░░║                  ║░░░\n"
            "░░░░░░░░░░╚═════════════════─┘░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  // Active frame bright white on blue, icons green, the passive frame grey.
  EXPECT_EQ(attrs,
            "17"
            "1F1F1F1A1F1F1F1F1F1F1F1F1F1F1F1F1A1F1F1F"
            "71\n");
  app.Done();
}

TEST_F(Screen, AWindowShownLaterCastsItsShadow) {
  TestApp app;
  app.Init();
  auto* w = new TWindow(TRect(0, 0, 20, 5), "W", 1);
  // Hidden before it is inserted, so the desktop first draws without it and Show has to bring the
  // shadow along.
  w->Hide();
  Desktop->Insert(w);
  uint8_t shadow = 0;
  // The window ends at column 19 and starts at screen row 1; its shadow begins one row lower, so
  // (20,2) is the first shadow cell. It is read a step later, once the screen has been drawn
  // again.
  app.RunScript({[&] { w->Show(); }, [&] { shadow = ScreenAttr(20, 2); }});
  EXPECT_EQ(shadow, 0x08);
  app.Done();
}

TEST(MonochromeScreen, UsesTheMonochromePaletteWithoutShadows) {
  pc::NewMachineOptions options;
  options.adapter = 0x07;
  // Has to exist before the application, which picks its palette and screen segment from the
  // adapter.
  pc::testing::ScopedProcess process(options);
  TestApp app;
  app.Init();
  EXPECT_EQ(AppPalette, apMonochrome);
  EXPECT_EQ(pc::bios::VisibleSegment(), pc::bios::kMonoSegment);
  auto* w = new TWindow(TRect(10, 2, 30, 7), "Mono", 1);
  Desktop->Insert(w);
  std::string attrs;
  // Takes in the row below the window and the columns to its right, where a shadow would fall:
  // they stay 07.
  app.RunScript({[&] { attrs = Attrs(3, 8, 9, 23); }});
  // Bright frame, plain text, no shadows.
  EXPECT_EQ(attrs,
            "070F0F0F070F0F0F0F0F0F0F0F0F0F0F0F070F0F0F0707\n"
            "070F0707070707070707070707070707070707070F0707\n"
            "070F0707070707070707070707070707070707070F0707\n"
            "070F0707070707070707070707070707070707070F0707\n"
            "070F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F07070707\n"
            "0707070707070707070707070707070707070707070707\n");
  app.Done();
}

// Open runs here outside the event loop, so no script step could answer the prompt. The first
// answer retries, the drive is still not ready and the prompt comes again; the second cancels and
// Open returns the error.
TEST(CriticalError, AsksOnTheBottomLineAndRetriesOrCancels) {
  pc::NewMachineOptions options;
  std::filesystem::path e = std::filesystem::temp_directory_path() / "framework-test-drive-e";
  std::filesystem::create_directories(e);
  // The directory stands behind drive E, and "notready" makes access to it fail.
  options.drives = {"E=" + e.string() + ",notready"};
  pc::testing::ScopedProcess process(options);
  TestApp app;
  app.Init();
  std::vector<std::string> shown;
  // The handler waits for a key; a helper reads the screen and answers
  // Enter (retry) the first time and Esc (cancel) the second.
  std::thread answer([&] {
    const char* keys[] = {"{Enter}", "{Esc}"};
    for (const char* k : keys) {
      // Looks for about two seconds at least, then types the key anyway, so a prompt that does not
      // appear fails the count of shown instead of blocking Open.
      for (int i = 0; i < 2000; ++i) {
        std::string row = ScreenRow(24);
        if (row.find("Disk is not ready") != std::string::npos) {
          shown.push_back(row);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      TypeKeys(k);
      // Waits until the handler has taken the key; the pause after it keeps the next round from
      // finding the prompt just answered.
      while (pc::bios::KeysWaiting(pc::State()) > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  auto result = pc::dos::Open("E:\\X", pc::dos::Access::kRead);
  // Joined before shown is read, as the helper writes to it without a lock.
  answer.join();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), pc::dos::Error::kDriveNotReady);
  // ASSERT, because shown[0] is read next.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            " Disk is not ready in drive E                           Enter Retry  Esc Cancel ");
  // Drive 0 is A; with -1, as for the printer below, the text names no drive.
  EXPECT_EQ(CriticalErrorText(0, 0), "Disk is write-protected in drive A");
  EXPECT_EQ(CriticalErrorText(9, -1), "Printer out of paper");
  EXPECT_NE(ScreenRow(24).find("Alt-X Exit"), std::string::npos);  // the line is put back
  app.Done();
}

// Suspend also blanks the screen and turns blinking back on, so that attribute bit 7 means blink
// and not a bright background.
TEST(CriticalError, SuspendReleasesTheHandlerAndResumeRedraws) {
  pc::testing::ScopedProcess process;
  TestApp app;
  app.Init();
  EXPECT_TRUE(static_cast<bool>(pc::Process::Current().critical_handler()));
  app.Suspend();
  EXPECT_FALSE(static_cast<bool>(pc::Process::Current().critical_handler()));
  EXPECT_EQ(ScreenRow(24), std::string(80, ' '));
  EXPECT_TRUE(pc::bios::Blink());
  app.Resume();
  // An empty script quits at the first idle pass with no key waiting, which is enough of the event
  // loop to get the screen drawn.
  app.RunScript({});
  EXPECT_NE(ScreenRow(24).find("Alt-X Exit"), std::string::npos);
  EXPECT_TRUE(static_cast<bool>(pc::Process::Current().critical_handler()));
  app.Done();
}

// The field is 12 cells wide, and the first and last are kept for the arrows. After 20 letters it
// shows "l" to "t" with a free cell for the cursor; after Home it shows "a" to "j", with "a" and
// "b" selected in 2F.
TEST_F(Screen, InputLineScrollsWithArrowsAndShowsItsSelection) {
  TestApp app;
  app.Init();
  auto* d = new TDialog(TRect(0, 0, 30, 6), "Eingabe");
  // The maximum of 40 is well above the 20 letters typed, so the text scrolls and is not cut.
  auto* line = new TInputLine(TRect(2, 2, 14, 3), 40);
  d->Insert(line);
  d->Insert(new TButton(TRect(16, 2, 26, 4), "O~K~", cmOK, bfDefault));
  d->SelectNext(Direction::kForward);
  std::string scrolled, selected;
  std::string attrs;
  app.RunScript({[&] {
    app.Then({[] { TypeKeys("abcdefghijklmnopqrst"); },
              [&] {
                scrolled = Rows(3, 3, 2, 12);
                TypeKeys("{Home}{Shift-Right}{Shift-Right}");
              },
              [&] {
                selected = Rows(3, 3, 2, 12);
                attrs = Attrs(3, 3, 2, 12);
                TypeKeys("{Esc}");
              }});
    Desktop->ExecView(d);
    Destroy(d);
  }});
  EXPECT_EQ(scrolled, "◄lmnopqrst  \n");  // the end of the text, the cursor after it
  EXPECT_EQ(selected, " abcdefghij►\n");
  EXPECT_EQ(attrs, "1F2F2F1F1F1F1F1F1F1F1F1A\n");
  app.Done();
}

}  // namespace
}  // namespace fw::testing
