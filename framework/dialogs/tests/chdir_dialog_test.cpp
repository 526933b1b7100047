// The change-directory dialog on the screen and under keys.
#include "framework/dialogs/chdir_dialog.h"

#include <gtest/gtest.h>

#include "framework/dialogs/tests/dialog_fixture.h"
#include "pc/dos/dir.h"

namespace fw::testing {
namespace {

using ChDirDialog = DialogTest;

// Runs the dialog from C:\DOCS with the steps inside it.
uint16_t RunChDir(TestApp& app, std::vector<TestApp::Step> steps) {
  // Drives count from 0 for A:, so 2 is C:. Setting drive and directory here gives each run the
  // same start, whatever an earlier case changed.
  EXPECT_EQ(pc::dos::SetCurrentDrive(2), pc::dos::Error::kNone);
  EXPECT_EQ(pc::dos::ChangeDirectory("C:\\DOCS"), pc::dos::Error::kNone);
  uint16_t result = 0;
  app.RunScript({[&] {
    // The steps are queued before ExecuteDialog, which returns only when the dialog has ended;
    // they therefore run inside it and must close it themselves. `result` is captured by reference
    // and filled at that point.
    app.Then(std::move(steps));
    auto* d = new TChDirDialog(cdHelpButton, 101);
    d->helpCtx = 32;
    result = app.ExecuteDialog(d, nullptr);
  }});
  return result;
}

// Gives the drive letter and the directory, as in "C C:\DOCS", so that a change of directory
// without the change of drive would show up. A failed query gives "?".
std::string CurrentPlace() {
  auto cwd = pc::dos::CurrentDirectory();
  return std::string(1, static_cast<char>('A' + pc::dos::CurrentDrive())) + " " +
         (cwd ? *cwd : "?");
}

// Takes the whole picture in one step while the dialog is open, then leaves by Esc; the
// comparisons follow after it has closed.
TEST_F(ChDirDialog, ShowsNameLineTreeAndButtons) {
  TestApp app;
  app.Init();
  std::string text, attrs;
  uint16_t help = 0;
  RunChDir(app, {[&] {
             // The frame fills 18 rows of 58 columns from row 3, column 11. The attributes come
             // from three rows inside it: the name line, the "Drives" row beside "OK", and the row
             // of DOCS, where the tree's cursor stands.
             text = Rows(3, 20, 11, 58);
             attrs = Attrs(6, 6, 12, 56) + Attrs(9, 9, 12, 56) + Attrs(11, 11, 12, 56);
             // Has to be read while the dialog is running, to see the context 32 that RunChDir
             // gave it.
             help = Application->GetHelpCtx();
             TypeKeys("{Esc}");
           }});
  EXPECT_EQ(text,
            "╔═[■]═════════════ Verzeichnis wechseln ═════════════════╗\n"
            "║                                                        ║\n"
            "║  Verzeichnisname                                       ║\n"
            "║   C:\\DOCS\\                  ▐↓▌                        ║\n"
            "║                                                        ║\n"
            "║  Verzeichnisbaum                                       ║\n"
            "║   Drives                      ▲          OK         ▄  ║\n"
            "║   └─┬C:\\                      ▒   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║     └─┬DOCS                   ▒                        ║\n"
            "║       ├──ALT                  ▒       Wechseln      ▄  ║\n"
            "║       └──SUB                  ■   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║                               ▒                        ║\n"
            "║                               ▒     Zurückkehren    ▄  ║\n"
            "║                               ▒   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
            "║                               ▒                        ║\n"
            "║                               ▼         Hilfe       ▄  ║\n"
            "║                                   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
            "╚════════════════════════════════════════════════════════╝\n");
  // The focused name line with the start directory selected and the history
  // arrow; the default "OK" with its hot letter beside the tree; the tree's
  // cursor on the start directory while the tree is not focused.
  EXPECT_EQ(attrs,
            "70701F2F2F2F2F2F2F2F2F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F7220727070707070707070707070"
            "70707070707070707070707070\n"
            "707030303030303030303030303030303030303030303030303030303030303170702B2B2B2B2B2B2B2B2B"
            "2E2B2B2B2B2B2B2B2B2B707070\n"
            "70703E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3E317070707070707070707070"
            "70707070707070707070707070\n");
  EXPECT_EQ(help, 32);
  app.Done();
}

// Checks how typed text resolves: "sub" is taken below C:\DOCS, a drive of its own switches
// drives, and a lone "\" means the root of the current drive. Typing replaces the start directory,
// which is selected when the dialog opens.
TEST_F(ChDirDialog, OkChangesTheCurrentDriveAndDirectory) {
  struct Case {
    const char* keys;
    const char* place;
  };
  const Case cases[] = {
      {"{Enter}", "C C:\\DOCS"},  // as shown: the start directory
      {"sub{Enter}", "C C:\\DOCS\\SUB"},
      {"D:\\DATEN\\{Enter}", "D D:\\DATEN"},  // the trailing "\" dropped
      {"d:\\{Alt-K}", "D D:\\"},
      {"\\{Enter}", "C C:\\"},
  };
  // A new application for each case keeps screen and dialog state from carrying over.
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    uint16_t result = RunChDir(app, {[&] { TypeKeys(c.keys); }});
    EXPECT_EQ(result, cmOK) << c.keys;
    EXPECT_EQ(CurrentPlace(), c.place) << c.keys;
    app.Done();
  }
}

// Covers a directory that does not exist, a drive that does not exist and a character DOS does not
// allow in names; the three must give the same message.
TEST_F(ChDirDialog, BadDirectoryIsReportedAndTheDialogStaysOpen) {
  for (const char* keys : {"nope{Enter}", "q:\\{Enter}", "a<b{Enter}"}) {
    TestApp app;
    app.Init();
    std::string box, after;
    // The steps go on while the error box is open: the third records the box and closes it with
    // Enter, the fourth finds the dialog in front again and cancels it.
    uint16_t result = RunChDir(app, {[] {}, [&] { TypeKeys(keys); },
                                     [&] {
                                       box = ScreenDump();
                                       TypeKeys("{Enter}");
                                     },
                                     [&] {
                                       after = Rows(3, 3, 11, 58);
                                       TypeKeys("{Esc}");
                                     }});
    EXPECT_NE(box.find(" Error "), std::string::npos) << keys;
    EXPECT_NE(box.find("Falsches Verzeichnis."), std::string::npos) << box;
    EXPECT_NE(after.find("Verzeichnis wechseln"), std::string::npos) << after;
    EXPECT_EQ(result, cmCancel);
    // A rejected entry must not have moved the current directory, not even in part.
    EXPECT_EQ(CurrentPlace(), "C C:\\DOCS");
    app.Done();
  }
}

// Separates moving the tree from changing the directory: "Wechseln" only redraws the tree, and the
// current directory is compared after "OK" has been pressed.
TEST_F(ChDirDialog, TreeMovesByWechselnAndZurueckkehrenReturnsToTheStart) {
  struct Case {
    const char* keys;
    const char* tree;  // rows 1 to 4 of the tree
    // Empty for the drive list, where there is no directory to confirm; that case ends by Esc and
    // skips the checks on result and place.
    const char* place;
  };
  // In the first case the cursor starts on DOCS, so one Down reaches ALT. ALT has no
  // subdirectories, so it is drawn as a last leaf, and DOCS above it keeps its downward branch.
  // Home reaches "Drives", whose empty directory brings up the drives.
  const Case cases[] = {
      // In the tree Enter is "Wechseln": the tree moves, OK then changes.
      {"{Tab}{Down}{Enter}", "└─┬C:\\\n  └─┬DOCS\n    └──ALT\n\n", "C C:\\DOCS\\ALT"},
      {"{Alt-B}{Down}{Down}{Alt-W}", "└─┬C:\\\n  └─┬DOCS\n    └──SUB\n\n", "C C:\\DOCS\\SUB"},
      {"sub{Alt-W}", "└─┬C:\\\n  └─┬DOCS\n    └──SUB\n\n", "C C:\\DOCS\\SUB"},
      {"{Tab}{Home}{Enter}", "├──C:\\\n└──D:\\\n\n\n", ""},  // drives
      {"{Tab}{Down}{Enter}{Alt-Z}", "└─┬C:\\\n  └─┬DOCS\n    ├──ALT\n    └──SUB\n", "C C:\\DOCS"},
  };
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    std::string tree;
    uint16_t result = RunChDir(app, {[&] { TypeKeys(c.keys); },
                                     [&] {
                                       // Starts one row below "Drives" and at the column of the
                                       // first branch, so the expected text holds neither the root
                                       // entry nor the frame. Four rows are enough for the deepest
                                       // tree here.
                                       tree = Trimmed(Rows(10, 13, 15, 11));
                                       TypeKeys(*c.place ? "{Alt-K}" : "{Esc}");
                                     }});
    EXPECT_EQ(tree, c.tree) << c.keys;
    if (*c.place) {
      EXPECT_EQ(result, cmOK) << c.keys;
      EXPECT_EQ(CurrentPlace(), c.place) << c.keys;
    }
    app.Done();
  }
}

}  // namespace
}  // namespace fw::testing
