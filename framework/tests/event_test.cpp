// Events: keys and mouse fed to a running application, checked by the
// commands, the focus and the geometry they produce.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/tests/test_app.h"
#include "pc/machine/cp437.h"

using namespace pc::literals;

namespace fw::testing {
namespace {

// Two titles whose items send 100, 101, 102 and 105. The application does not act on these
// numbers, so TestApp::HandleEvent logs them in commands, and a test can read off which item was
// chosen.
class DemoMenuApp : public TestApp {
 public:
  TMenuBar* InitMenuBar(TRect r) override {
    // The bar keeps just the top row of the rectangle it is handed.
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, {SubMenu("~D~emo", 13,
                    {MenuItem("~M~eldung", 100, kbNoKey, 17), MenuItem("F~r~age", 101, kbF7),
                     MenuLine(), MenuItem("~E~nde", cmQuit, kbNoKey, 0, "Alt X")}),
            SubMenu("~F~enster", 20,
                    {MenuItem("~N~ebeneinander", 105, kbNoKey), MenuItem("~Z~u", 102, kbNoKey)})});
  }
};

class Framework : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each starts on its own machine. As a member
  // it outlives the applications, which are locals of the test body.
  pc::testing::ScopedProcess process_;
};

// Each chosen item adds one command, in the order of the steps: 101 by F10, 100 by Alt-D and m,
// none for the disabled item, then 102, 101 by F7 and 100 by the drag. In the fourth step the
// first Down opens the box and the second moves on to "Zu".
TEST_F(Framework, MenuOpensByF10AltLetterAndMouse) {
  DemoMenuApp app;
  app.Init();
  TView::DisableCommand(105);
  uint16_t help = 0;
  app.RunScript({[] { TypeKeys("{F10}{Enter}{Down}{Enter}"); },  // F10, open, second item
                 [] { TypeKeys("{Alt-D}m"); },                   // Alt + title, hot letter
                 [] { TypeKeys("{Alt-F}n{Esc}{Esc}"); },         // disabled: not chosen
                 [] { TypeKeys("{F10}{Right}{Down}{Down}{Enter}"); },
                 [] { TypeKeys("{F7}"); },              // the item's own key
                 [] { SetMouse(3, 0, mbLeftButton); },  // press on "Demo"
                 [] { SetMouse(4, 2, mbLeftButton); },  // drag to "Meldung"
                 [&] {
                   // Read while the button is still held over "Meldung": letting it go chooses the
                   // item and closes the menu, and its context with it.
                   help = Application->GetHelpCtx();
                   SetMouse(4, 2, 0);
                 }});
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{101, 100, 102, 101, 100}));
  EXPECT_EQ(help, 17);  // the highlighted item's context while the menu is open
  app.Done();
}

// Column 10 holds the second letter of both items ("e" and "u"), so the attributes read there are
// those of plain text and not of the hot letter in column 9.
TEST_F(Framework, DisabledMenuItemsAreGreyed) {
  DemoMenuApp app;
  app.Init();
  TView::DisableCommand(105);
  std::string row;
  uint8_t disabled = 0, enabled = 0, enabled_meanwhile = 0;
  app.RunScript({[] { TypeKeys("{Alt-F}"); },
                 [&] {
                   row = ScreenRow(2);
                   disabled = ScreenAttr(10, 2);
                   enabled = ScreenAttr(10, 3);
                   // The box stays open here; the next step sees it redrawn, with the first item
                   // going from 0x28 to 0x20.
                   TView::EnableCommand(105);
                 },
                 [&] {
                   enabled_meanwhile = ScreenAttr(10, 2);
                   TypeKeys("{Esc}{Esc}");
                 }});
  std::string pattern;
  // The desktop to the right of the box: 7 cells before it, 17 of the box and 56 after it make the
  // 80 of a row.
  for (int i = 0; i < 56; ++i) pattern += "░";
  EXPECT_EQ(row, "░░░░░░░│ Nebeneinander │" + pattern);
  EXPECT_EQ(disabled, 0x28);  // selected and disabled: the first item is highlighted
  EXPECT_EQ(enabled, 0x70);
  EXPECT_EQ(enabled_meanwhile, 0x20);  // the open box follows the command set
  app.Done();
}

// A program's own filter, which drops every press but one of the left
// button alone.
class LeftButtonApp : public DemoMenuApp {
 public:
  // The base class fetches the event first, then the filter judges it. It compares the whole
  // button mask instead of testing one bit, so left plus middle is dropped as well.
  void GetEvent(TEvent& event) override {
    DemoMenuApp::GetEvent(event);
    if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) event.what = evNothing;
  }
};

// Three presses have to come to nothing: the right button on the exit item, left plus middle on
// "Demo", and left plus right on "Demo". Letting the right button go while the left stays down
// must not count as a fresh press of the left one.
TEST_F(Framework, AnEventFilterSeesEveryPressWithAllItsButtons) {
  LeftButtonApp app;
  app.Init();
  bool ran_after_right_click = false, menu_opened = false;
  app.RunScript({[] { SetMouse(3, 24, mbRightButton); },  // on "Alt-X Exit"
                 [] { SetMouse(3, 24, 0); },
                 [&] {
                   // Getting this far shows that the right click did not quit, since cmQuit would
                   // have ended the loop before this step.
                   ran_after_right_click = true;
                   SetMouse(3, 0, mbLeftButton | mbMiddleButton);  // on "Demo"
                 },
                 [] { SetMouse(3, 0, 0); },
                 [&] {
                   // Collected with |= so that an opening seen at either of the two checks fails
                   // the test.
                   menu_opened |= MenuBar->Active();
                   SetMouse(3, 0, mbLeftButton | mbRightButton);
                 },
                 [] { SetMouse(3, 0, mbLeftButton); },  // the right one let go first
                 [] { SetMouse(3, 0, 0); },
                 [&] {
                   menu_opened |= MenuBar->Active();
                   TypeKeys("{Esc}");
                 }});
  EXPECT_TRUE(ran_after_right_click);
  EXPECT_FALSE(menu_opened);
  app.Done();
}

// Enter takes the default button until Tab moves the focus; two Tabs go from "Ja" over "Nein" to
// "Abbruch". Esc answers cmCancel even in a box whose one button is OK.
TEST_F(Framework, MessageBoxAnswersByEachButtonAndEsc) {
  struct Case {
    uint16_t options;
    const char* keys;
    uint16_t expected;
  };
  const Case cases[] = {
      {mfConfirmation | mfYesNoCancel, "{Enter}", cmYes},  // the first is the default
      {mfConfirmation | mfYesNoCancel, "n", cmNo},         // hot letter
      {mfConfirmation | mfYesNoCancel, "{Alt-J}", cmYes},
      {mfConfirmation | mfYesNoCancel, "{Tab}{Tab}{Enter}", cmCancel},  // focus takes the default
      {mfConfirmation | mfYesNoCancel, "{Tab} ", cmNo},  // Space presses the focused one
      {mfConfirmation | mfYesNoCancel, "{Esc}", cmCancel},
      {mfInformation | mfOKButton, "k", cmOK},
      {mfError | mfOKButton, "{Esc}", cmCancel},
  };
  for (const Case& c : cases) {
    // A new application for each case, on the one machine of the fixture; Done closes it before
    // the next Init.
    TestApp app;
    app.Init();
    uint16_t answer = 0;
    app.RunScript({[&] {
      // Queued before the box opens, because MessageBox returns only once it is answered. The step
      // then runs from Idle inside the box's own event loop.
      app.Then({[&] { TypeKeys(c.keys); }});
      answer = MessageBox("Text", c.options);
    }});
    EXPECT_EQ(answer, c.expected) << c.keys;
    app.Done();
  }
}

TEST_F(Framework, MessageBoxButtonPressedByMouse) {
  TestApp app;
  app.Init();
  uint16_t answer = 0;
  // Box at 20,8 on the screen; "Nein" is the second button, columns 34-43.
  app.RunScript({[&] {
    app.Then({[] { SetMouse(36, 14, mbLeftButton); }, [] { SetMouse(36, 14, 0); }});
    answer = MessageBox("Text", mfConfirmation | mfYesNoCancel);
  }});
  EXPECT_EQ(answer, cmNo);
  app.Done();
}

// A dialog with an input line, check boxes, radio buttons and buttons.
#pragma pack(push, 1)
struct Record {
  // The fields lie in the order in which MakeDialog inserts its controls, packed without gaps:
  // length at 0, text at 1, checks at 21, radio at 23. This byte counts the characters in use, as
  // text has no terminator.
  uint8_t length;
  // As long as the maximum of 20 given to the input line; the two must change together.
  char text[20];
  // One bit for each box, the first being bit 0: 2 means just "Zwei", 3 means both.
  uint16_t checks;
  // The index of the chosen button from 0, not a bit mask.
  uint16_t radio;
};
#pragma pack(pop)

// Builds the dialog shared by several tests, and optionally hands out its input line. Insertion
// order matters three times over: for the layout of Record, for the Tab order, and for the index
// by which one test picks the OK button. A test that runs the dialog through ExecView has to
// destroy it itself.
TDialog* MakeDialog(TInputLine** line = nullptr) {
  auto* d = new TDialog(TRect(0, 0, 40, 14), "Test");
  d->options |= ofCentered;
  auto* input = new TInputLine(TRect(3, 2, 20, 3), 20);
  d->Insert(input);
  // Tied to the input line and to history list 7, the number the history test asks for.
  d->Insert(new THistory(TRect(20, 2, 23, 3), input, 7));
  d->Insert(new TCheckBoxes(TRect(3, 4, 30, 6), {"~E~ins", "~Z~wei"}));
  d->Insert(new TRadioButtons(TRect(3, 7, 30, 9), {"~A~", "~B~"}));
  d->Insert(new TButton(TRect(3, 10, 13, 12), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(15, 10, 27, 12), "Abbruch", cmCancel, bfNormal));
  // Puts the focus on the input line, where the tests begin to type.
  d->SelectNext(Direction::kForward);
  if (line) *line = input;
  return d;
}

TEST_F(Framework, ExecuteDialogCopiesDataInAndOutUnlessCancelled) {
  TestApp app;
  app.Init();
  Record rec{};
  rec.length = 3;
  std::memcpy(rec.text, "abc", 3);
  rec.checks = 2;
  rec.radio = 1;
  uint16_t r1 = 0, r2 = 0;
  app.RunScript({[&] {
                   // Typing replaces the selected text; Tab to the boxes.
                   app.Then({[] { TypeKeys("xy{Left}z{Tab} {Tab}{Up}{Enter}"); }});
                   // "xy" replaces "abc", Left and "z" make it "xzy"; Space adds the first box to
                   // the second (2 becomes 3), and Up moves the radio buttons from 1 to 0. Enter
                   // then presses the default button.
                   r1 = app.ExecuteDialog(MakeDialog(), &rec);
                 },
                 [&] {
                   app.Then({[] { TypeKeys("qqq{Esc}"); }});
                   // Run on a copy, so that "qqq" written out in spite of Esc would show as a
                   // difference from rec.
                   Record copy = rec;
                   r2 = app.ExecuteDialog(MakeDialog(), &copy);
                   EXPECT_EQ(std::memcmp(&copy, &rec, sizeof rec), 0);
                 }});
  EXPECT_EQ(r1, cmOK);
  // Built from the length byte, since the bytes after the text are not part of it.
  EXPECT_EQ(std::string(rec.text, rec.length), "xzy");
  // Copies: the packed fields are not aligned for a reference.
  EXPECT_EQ(uint16_t{rec.checks}, 3);  // Space on the first box
  EXPECT_EQ(uint16_t{rec.radio}, 0);
  EXPECT_EQ(r2, cmCancel);
  app.Done();
}

// The history button is not a Tab stop: Tab goes from the input line straight to the check boxes.
// Two Shift-Tabs go back to the input line and round to the last button, and Alt-Z jumps to the
// box "Zwei".
TEST_F(Framework, TabAndShiftTabMoveTheFocus) {
  TestApp app;
  app.Init();
  std::vector<std::string> focused;
  auto record = [&] {
    // Starts at the desktop's current view, the dialog, and follows current down through the
    // groups to the view that really has the focus.
    TView* v = Desktop->current;
    while (auto* g = dynamic_cast<TGroup*>(v)) v = g->current;
    if (dynamic_cast<TInputLine*>(v))
      focused.push_back("input");
    else if (auto* b = dynamic_cast<TButton*>(v))
      focused.push_back(b->title);
    else if (dynamic_cast<TCheckBoxes*>(v))
      focused.push_back("checks");
    else if (dynamic_cast<TRadioButtons*>(v))
      focused.push_back("radio");
    else
      focused.push_back("?");
  };
  app.RunScript({[&] {
    app.Then({record, [] { TypeKeys("{Tab}"); }, record, [] { TypeKeys("{Shift-Tab}{Shift-Tab}"); },
              record, [] { TypeKeys("{Alt-Z}"); }, record, [] { TypeKeys("{Esc}"); }});
    // Without a record no data is copied in or out. Each queued copy of the lambda refers to the
    // same vector, so the names add up in order.
    app.ExecuteDialog(MakeDialog(), nullptr);
  }});
  EXPECT_EQ(focused, (std::vector<std::string>{"input", "checks", "Abbruch", "checks"}));
  app.Done();
}

// Typing replaces a selection: with "ab" selected in "abc", X leaves "Xc". After Ins it
// overwrites, so XY typed over "abc" from the start leaves "XYc". Letters beyond the twentieth are
// dropped.
TEST_F(Framework, InputLineEditsWithinItsMaximumLength) {
  struct Case {
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"hello", "hello"},
      {"hello{Backspace}{Home}{Del}", "ell"},
      {"abc{Home}{Shift-Right}{Shift-Right}X", "Xc"},
      {"abc{Ins}{Home}XY", "XYc"},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},  // 20 at most
      {"abc{Ctrl-Y}d", "d"},
  };
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    TInputLine* line = nullptr;
    std::string text;
    app.RunScript({[&] {
      TDialog* d = MakeDialog(&line);
      app.Then({[&] { TypeKeys(c.keys); },
                [&] {
                  // Taken before Esc, because line points into the dialog, which is destroyed as
                  // soon as ExecView returns.
                  text = line->data;
                  TypeKeys("{Esc}");
                }});
      Desktop->ExecView(d);
      Destroy(d);
    }});
    EXPECT_EQ(text, c.text) << c.keys;
    app.Done();
  }
}

// The second dialog leaves "zweite" ahead of "erste". Choosing "erste" in the third and closing
// with OK moves it to the front instead of storing it twice, so the count stays at 2 and index 0
// is "erste".
TEST_F(Framework, HistoryListsAreSharedAcrossDialogsByNumber) {
  TestApp app;
  app.Init();
  // The lists live outside the dialogs, so the test empties them before it counts.
  ClearHistory();
  Record rec{};
  app.RunScript({[&] {
                   app.Then({[] { TypeKeys("erste{Enter}"); }});
                   app.ExecuteDialog(MakeDialog(), &rec);
                 },
                 [&] {
                   app.Then({[] { TypeKeys("zweite{Enter}"); }});
                   app.ExecuteDialog(MakeDialog(), &rec);
                 },
                 [&] {
                   // Down opens the list with the second newest focused.
                   app.Then({[] { TypeKeys("{Down}{Enter}{Enter}"); }});
                   app.ExecuteDialog(MakeDialog(), &rec);
                 }});
  EXPECT_EQ(HistoryCount(7), 2);
  EXPECT_EQ(HistoryStr(7, 0), "erste");
  EXPECT_EQ(std::string(rec.text, rec.length), "erste");
  app.Done();
}

class WindowApp : public TestApp {
 public:
  // Titles the window "W" plus its number and puts it on the desktop. The returned pointer is for
  // looking only, and is good until the window is closed.
  TWindow* Open(const TRect& r, int number) {
    auto* w = new TWindow(r, 'W' + std::to_string(number), number);
    // Marks the window for cmTile and cmCascade.
    w->options |= ofTileable;
    Desktop->Insert(w);
    return w;
  }
};

// The arrows move and Shift with an arrow sizes. From (5,5)-(35,15), two right and one down give
// (7,6)-(37,16); one column wider and two rows taller give (7,6)-(38,18). Esc puts back the bounds
// from before the second Ctrl-F5.
TEST_F(Framework, ResizeByKeyboardMovesSizesAndRestores) {
  WindowApp app;
  app.Init();
  TWindow* w = app.Open(TRect(5, 5, 35, 15), 1);
  TRect moved, restored;
  app.RunScript({[] {
                   TypeKeys(
                       "{Ctrl-F5}{Right}{Right}{Down}{Shift-Right}{Shift-Down}{Shift-Down}{Enter}");
                 },
                 [&] {
                   moved = w->GetBounds();
                   TypeKeys("{Ctrl-F5}{Left}{Shift-Left}{Esc}");
                 },
                 [&] { restored = w->GetBounds(); }});
  EXPECT_EQ(moved, TRect(7, 6, 38, 18));
  EXPECT_EQ(restored, moved);
  app.Done();
}

// F6 brings a to the front, and Alt-2 brings b back by its window number. In the cascade each
// window starts one cell further right and down, while all keep the lower right corner of the
// desktop.
TEST_F(Framework, TileCascadeNextAndPrevArrangeTheWindows) {
  WindowApp app;
  app.Init();
  TWindow* a = app.Open(TRect(0, 0, 30, 10), 1);
  TWindow* b = app.Open(TRect(5, 5, 35, 15), 2);
  std::vector<TRect> tiled, cascaded;
  std::vector<TView*> order;
  app.RunScript({[] { TypeKeys("{Key 0000}"); },
                 [&] {
                   TEvent e;
                   e.what = evCommand;
                   e.message.command = cmTile;
                   app.PutEvent(e);
                 },
                 [&] {
                   // The tiled bounds have to be saved here, before the cascade command queued
                   // below changes them.
                   tiled = {a->GetBounds(), b->GetBounds()};
                   TEvent e;
                   e.what = evCommand;
                   e.message.command = cmCascade;
                   app.PutEvent(e);
                 },
                 [&] {
                   cascaded = {a->GetBounds(), b->GetBounds()};
                   TypeKeys("{F6}");
                 },
                 [&] {
                   order.push_back(Desktop->current);
                   TypeKeys("{Alt-2}");
                 },
                 [&] { order.push_back(Desktop->current); }});
  // The front window (b) gets the left tile of the 80 x 23 desktop.
  EXPECT_EQ(tiled, (std::vector<TRect>{TRect(40, 0, 80, 23), TRect(0, 0, 40, 23)}));
  EXPECT_EQ(cascaded, (std::vector<TRect>{TRect(0, 0, 80, 23), TRect(1, 1, 80, 23)}));
  EXPECT_EQ(order, (std::vector<TView*>{a, b}));
  app.Done();
}

// The menu bar takes screen row 0, so desktop row 5 is screen row 6. Dragging from (15,6) to
// (20,8) moves the window by 5 and 2, from (5,5) to (10,7), with its size kept.
TEST_F(Framework, FrameMovesZoomsAndClosesByMouse) {
  WindowApp app;
  app.Init();
  TWindow* w = app.Open(TRect(5, 5, 35, 15), 1);
  TRect dragged, zoomed;
  bool closed = false;
  app.RunScript({[] { SetMouse(15, 6, mbLeftButton); },  // top line (desktop row 5)
                 [] { SetMouse(20, 8, mbLeftButton); }, [] { SetMouse(20, 8, 0); },
                 [&] {
                   dragged = w->GetBounds();
                   // The zoom icon's arrow sits four columns before the right edge. The position
                   // is worked out from the window as it stands, because the drag has moved it.
                   SetMouse(w->origin.x + w->size.x - 4, w->origin.y + 1,
                            mbLeftButton);  // zoom icon
                 },
                 [&] { SetMouse(w->origin.x + w->size.x - 4, w->origin.y + 1, 0); },
                 [&] {
                   zoomed = w->GetBounds();
                   // The zoomed window starts at the desktop's corner, so its close icon is at
                   // column 3 of screen row 1.
                   SetMouse(3, 1, mbLeftButton);  // close icon
                 },
                 [] { SetMouse(3, 1, 0); }, [&] { closed = Desktop->Subviews().size() == 1; }});
  EXPECT_EQ(dragged, TRect(10, 7, 40, 17));
  EXPECT_EQ(zoomed, TRect(0, 0, 80, 23));
  EXPECT_TRUE(closed);
  app.Done();
}

// The dialog is open while the set changes, so the test shows that views already on the screen
// follow it.
TEST_F(Framework, ChangedCommandSetDisablesButtonsAndStatusItems) {
  TestApp app;
  app.Init();
  TButton* ok = nullptr;
  bool disabled = false;
  uint8_t exit_attr = 0;
  app.RunScript({[&] {
    TDialog* d = MakeDialog();
    // OK is the fifth view inserted by MakeDialog, after the frame that the dialog brings along,
    // hence index 5. Another insertion order there would pick a different view.
    ok = dynamic_cast<TButton*>(d->Subviews()[5]);
    app.Then({[] {
                // Disabled in one step and looked at in the next, which gives the program a pass
                // to tell its views.
                TView::DisableCommands({cmOK, cmQuit});
              },
              [&] {
                disabled = ok->state & sfDisabled;
                exit_attr = ScreenAttr(2, 24);
                // Both come back before the dialog closes, as the script ends with cmQuit.
                TView::EnableCommands({cmOK, cmQuit});
                TypeKeys("{Esc}");
              }});
    Desktop->ExecView(d);
    Destroy(d);
  }});
  EXPECT_TRUE(disabled);
  EXPECT_EQ(exit_attr, 0x78);
  app.Done();
}

class LowMemoryApp : public TestApp {
 public:
  // Raised once for each view that ValidView turns down; the override counts instead of telling
  // the user.
  int out_of_memory = 0;
  void OutOfMemory() override { ++out_of_memory; }
};

TEST_F(Framework, ValidViewRefusesViewsWhenMemoryIsLow) {
  // The limit is global, so it is put back at the end. The checks are EXPECT and not ASSERT, and a
  // failed one still gets that far.
  uint16_t saved = MaxHeapSize;
  LowMemoryApp app;
  app.Init();
  // What is used now plus the safety pool and room for a few windows.
  MaxHeapSize = static_cast<uint16_t>((heap::Used() + kSafetyPoolSize + 3000) / 16);
  int accepted = 0;
  for (int i = 0; i < 20; ++i)
    if (TView* v = app.ValidView(new TWindow(TRect(0, 0, 20, 8), "W", wnNoNumber))) {
      // Inserting the window keeps its memory in use, so the heap fills up until ValidView returns
      // null.
      Desktop->Insert(v);
      ++accepted;
    }
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, 20);
  EXPECT_EQ(app.out_of_memory, 20 - accepted);
  app.Done();
  MaxHeapSize = saved;
}

class StatusApp : public TestApp {
 public:
  TStatusLine* InitStatusLine(TRect r) override {
    // The line takes the bottom row of the rectangle.
    r.a.y = r.b.y - 1;
    // Context 5 lies in both ranges, so its own definition has to come first. F9 sends 105 there
    // and 109 elsewhere.
    return new TStatusLine(r, {{5, 5, {{"~F9~ Fünf"_cp437.str(), kbF9, 105}}},
                               {0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"", kbF9, 109}}}});
  }
};

TEST_F(Framework, StatusLineFollowsTheHelpContextAndTakesClicks) {
  StatusApp app;
  app.Init();
  auto* w = new TWindow(TRect(10, 2, 40, 12), "Liste", 1);
  TScrollBar* bar = w->StandardScrollBar(sbVertical);
  auto* list = new TListBox(TRect(1, 1, 29, 9), 1, bar);
  // Twelve items in a list eight rows high, so there is something to scroll.
  list->NewList({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
  w->Insert(list);
  Desktop->Insert(w);
  std::string status_plain, status_five;
  int focused_after_arrow = -1;
  bool zoomed = false, ran_after_quit = false;
  app.RunScript({[&] {
                   status_plain = ScreenRow(24).substr(0, 12);
                   TypeKeys("{F9}");
                   // Set before the queued F9 is read, yet that key still gives 109: the status
                   // line changes over later, and the second F9 gives 105.
                   w->helpCtx = 5;
                 },
                 [&] {
                   // Ten bytes for nine columns, since "ü" takes two bytes in UTF-8.
                   status_five = ScreenRow(24).substr(0, 10);
                   TypeKeys("{F9}");
                 },
                 [] { SetMouse(39, 11, mbLeftButton); },  // the scroll bar's down arrow
                 [] {}, [] { SetMouse(39, 11, 0); },
                 [&] {
                   // The arrow was held over several steps and may have repeated, so the check
                   // asks for at least 1.
                   focused_after_arrow = list->focused;
                   SetMouse(20, 3, mbLeftButton);  // a double click on the top line
                 },
                 [] { SetMouse(20, 3, 0); }, [] { SetMouse(20, 3, mbLeftButton); },
                 [] { SetMouse(20, 3, 0); },
                 [&] {
                   zoomed = w->Zoomed();
                   // Brings the general definition back, so that the exit item is there to be
                   // clicked.
                   w->helpCtx = 0;
                 },
                 [] { SetMouse(3, 24, mbLeftButton); },  // "Alt-X Exit"
                 [] { SetMouse(3, 24, 0); }, [&] { ran_after_quit = true; }});
  EXPECT_EQ(status_plain, " Alt-X Exit ");
  EXPECT_EQ(status_five, " F9 Fünf ");
  EXPECT_EQ(app.commands, (std::vector<uint16_t>{109, 105}));
  EXPECT_GE(focused_after_arrow, 1);
  EXPECT_TRUE(zoomed);
  // The click on the exit item ends the loop, and the last step is left unrun.
  EXPECT_FALSE(ran_after_quit);
  app.Done();
}

}  // namespace
}  // namespace fw::testing
