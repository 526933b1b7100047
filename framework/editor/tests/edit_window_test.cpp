// The editor window on the screen: frame, title, indicator and scroll bars;
// and the editor's commands, enabled while an editor has the focus.
#include <gtest/gtest.h>

#include "framework/editor/tests/fake_dialog.h"
#include "framework/tests/test_app.h"
#include "pc/dos/file.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

// The file is written in SetUp because process_, and with it drive C:, is already built when SetUp
// runs. dialog_ is declared after process_, so the dialog hook goes away before the process does.
class EditWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = pc::dos::Create("C:\\A.TXT");
    std::string text = "Erste Zeile\r\nzweite\r\n";
    // With the two lines above this makes 30 lines, and the CR LF after "Zeile 30" opens an empty
    // 31st. The scroll test counts on 31 lines.
    for (int i = 3; i <= 30; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    EXPECT_TRUE(pc::dos::Write(*h, text.data(), static_cast<uint32_t>(text.size())));
    EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  }
  // Cuts `width` columns out of a screen row, starting at column `from`. The row is UTF-8, so
  // columns are counted by character and not by byte: a plain substr would split the frame
  // characters.
  std::string Row(int y, int from, int width) {
    std::string s = ScreenRow(y), out;
    int col = 0;
    for (std::size_t i = 0; i < s.size();) {
      auto c = static_cast<unsigned char>(s[i]);
      // The lead byte tells the length of the character. "╔" is E2 95 94, so it takes 3 bytes but
      // only one column.
      std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (col >= from && col < from + width) out += s.substr(i, len);
      i += len;
      ++col;
    }
    return out;
  }

  pc::testing::ScopedProcess process_;
  FakeDialog dialog_;
};

TEST_F(EditWindow, ShowsFrameTitleIndicatorAndScrollBars) {
  TestApp app;
  app.Init();
  auto* w = new TEditWindow(TRect(0, 0, 40, 10), "a.txt", wnNoNumber);
  Desktop->Insert(w);
  std::vector<std::string> rows, changed;
  uint8_t textAttr = 0, indicatorAttr = 0;
  // The keys typed at the end of the first step have not reached the window yet; their effect is
  // read in the second step.
  app.RunScript({[&] {
                   // The desktop starts one row below the top of the screen, so the 10 rows of the
                   // window are screen rows 1 to 10.
                   for (int y = 1; y <= 10; ++y) rows.push_back(Row(y, 0, 40));
                   textAttr = ScreenAttr(1, 2);
                   // Column 3 of the bottom row is the blank before "1:1", which belongs to the
                   // indicator and not to the frame.
                   indicatorAttr = ScreenAttr(3, 10);
                   TypeKeys("{Down}{End}!");
                 },
                 [&] { changed.push_back(Row(10, 0, 40)); }});
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "╔═[■]══════════ C:\\A.TXT ══════════[↑]═╗",
                      "║Erste Zeile                           ▲",
                      "║zweite                                ■",
                      "║Zeile 3                               ▒",
                      "║Zeile 4                               ▒",
                      "║Zeile 5                               ▒",
                      "║Zeile 6                               ▒",
                      "║Zeile 7                               ▒",
                      "║Zeile 8                               ▼",
                      "╚══ 1:1 ══════════◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘",
                  }))
      << ScreenDump();
  EXPECT_EQ(textAttr, 0x1E);
  EXPECT_EQ(indicatorAttr, 0x1F);
  // "zweite" has 6 letters, so after the "!" the cursor is at x 7, y 1, shown from 1 as 2:8.
  EXPECT_EQ(changed, std::vector<std::string>{"╚═* 2:8 ══════════◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►─┘"});
}

TEST_F(EditWindow, MousePlacesTheCursorAndDragSelects) {
  TestApp app;
  app.Init();
  auto* w = new TEditWindow(TRect(0, 0, 40, 10), "a.txt", wnNoNumber);
  Desktop->Insert(w);
  app.RunScript({[] { SetMouse(5, 3, mbLeftButton); }, [] { SetMouse(7, 3, mbLeftButton); },
                 [] { SetMouse(7, 3, 0); }});
  EXPECT_EQ(w->editor->Selection(), "te");
  EXPECT_EQ(w->editor->CurPos(), (TPoint{6, 1}));
}

TEST_F(EditWindow, ScrollBarsFollowTheCursorAndScrollTheText) {
  TestApp app;
  app.Init();
  auto* w = new TEditWindow(TRect(0, 0, 20, 10), "a.txt", wnNoNumber);
  Desktop->Insert(w);
  TEditor* e = w->editor;
  std::string top;
  app.RunScript({[] { TypeKeys("{Ctrl-PgDn}{Up}{End}"); },
                 [&] {
                   // 31 lines, 8 shown; the longest is 11 columns, 18 shown.
                   EXPECT_EQ(e->delta, (TPoint{0, 23}));
                   EXPECT_EQ(e->vScrollBar->value, 23);
                   EXPECT_EQ(e->vScrollBar->maxVal, 23);
                   top = Row(2, 1, 18);
                   SetMouse(19, 2, mbLeftButton);  // the up arrow
                 },
                 [] { SetMouse(19, 2, 0); }});
  EXPECT_EQ(top, "Zeile 24          ");
  // One step, or a few more when the press lasted into auto-repeat.
  EXPECT_LT(e->delta.y, 23);
  EXPECT_EQ(e->CurPos(), (TPoint{8, 29})) << "scrolling leaves the cursor";
}

TEST_F(EditWindow, TitlesForClipboardAndNoName) {
  auto* clip = new TEditWindow(TRect(0, 0, 40, 10), "", wnNoNumber);
  auto* none = new TEditWindow(TRect(0, 0, 40, 10), "", wnNoNumber);
  // Both windows have an empty name; the title differs only because Clipboard points to the editor
  // of this one.
  Clipboard = clip->editor;
  EXPECT_EQ(clip->GetTitle(80), "Zwischenablage");
  EXPECT_EQ(none->GetTitle(80), "Ohne Namen");
  EXPECT_EQ(none->GetTitle(4), "Ohne");
  // Deleting the window deletes its editor, which must also clear the global pointer to it.
  delete clip;
  EXPECT_EQ(Clipboard, nullptr);
  delete none;
}

TEST_F(EditWindow, CommandsFollowTheFocusedEditor) {
  const std::vector<uint16_t> commands = {cmCut,   cmCopy, cmPaste,   cmUndo,
                                          cmClear, cmFind, cmReplace, cmSearchAgain};
  // True only if every command is in the given state. all(false) therefore means that all eight
  // are disabled, which is more than the opposite of all(true).
  auto all = [&](bool enabled) {
    for (uint16_t c : commands)
      if (TView::CommandEnabled(c) != enabled) return false;
    return true;
  };
  TestApp app;
  app.Init();
  // Starting from disabled commands makes the first check below prove that inserting the window
  // enabled them.
  TView::DisableCommands(
      {cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmFind, cmReplace, cmSearchAgain});
  auto* a = new TEditWindow(TRect(0, 0, 40, 10), "a.txt", wnNoNumber);
  Desktop->Insert(a);
  EXPECT_TRUE(all(true));
  auto* b = new TEditWindow(TRect(5, 5, 45, 15), "a.txt", wnNoNumber);
  Desktop->Insert(b);
  Destroy(b);
  EXPECT_TRUE(all(true)) << "the other window has the focus again";
  // The hidden clipboard window never has the focus.
  auto* clip = new TEditWindow(TRect(0, 0, 40, 10), "", wnNoNumber);
  // Hidden before it is inserted, so that it cannot take the focus from `a` on the way.
  clip->Hide();
  Desktop->Insert(clip);
  Clipboard = clip->editor;
  EXPECT_TRUE(all(true));
  // Now only the hidden clipboard window is left, so no editor has the focus.
  Destroy(a);
  EXPECT_TRUE(all(false));
  clip->Close();
  EXPECT_EQ(Clipboard, clip->editor) << "closing the clipboard's window only hides it";
  // Close left the window alive, so it has to be destroyed explicitly here.
  Destroy(clip);
}

TEST_F(EditWindow, FindFromTheMenuCommandReachesTheEditor) {
  TestApp app;
  app.Init();
  auto* w = new TEditWindow(TRect(0, 0, 40, 10), "a.txt", wnNoNumber);
  Desktop->Insert(w);
  dialog_.find = "zeile 3";
  dialog_.options = 0;
  app.RunScript({[&] {
    TEvent e;
    e.what = evCommand;
    e.message.command = cmFind;
    app.PutEvent(e);
  }});
  EXPECT_EQ(w->editor->Selection(), "Zeile 3");
  EXPECT_EQ(w->editor->CurPos(), (TPoint{7, 2}));
}

}  // namespace
}  // namespace fw::testing
