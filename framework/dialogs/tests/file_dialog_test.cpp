// The file dialog on the screen and under keys and the mouse.
#include "framework/dialogs/file_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/dialogs/file_list.h"
#include "framework/dialogs/tests/dialog_fixture.h"
#include "framework/event_source.h"
#include "framework/heap.h"
#include "pc/dos/dir.h"
#include "pc/dos/file.h"
#include "pc/machine/cp437.h"

using namespace pc::literals;

namespace fw::testing {
namespace {

using FileDialog = DialogTest;

#pragma pack(push, 1)
// A length byte followed by the characters, without a terminator, so str() goes by the length.
// Packing keeps the text directly behind the length byte, since the dialog gets the record as a
// bare pointer.
struct NameRecord {
  uint8_t length = 0;
  char text[79] = {};
  std::string str() const { return std::string(text, length); }
};
#pragma pack(pop)

// The text may have at most 79 characters, the size of the field.
NameRecord Name(std::string_view s) {
  NameRecord r;
  r.length = static_cast<uint8_t>(s.size());
  std::memcpy(r.text, s.data(), s.size());
  return r;
}

// The title goes through the _cp437 literal because a screen cell holds one byte per character,
// while "ö" takes two bytes in UTF-8.
TFileDialog* OpenDialog(std::string_view mask) {
  return new TFileDialog(mask, "Datei öffnen"_cp437, "~N~ame", fdOpenButton | fdHelpButton, 100);
}

// Runs `dialog` with `rec` while `keys` are typed, then whatever `after`
// does inside it; returns the command that ended it.
uint16_t RunDialog(TestApp& app, TDialog* dialog, NameRecord& rec,
                   std::vector<TestApp::Step> steps) {
  uint16_t result = 0;
  app.RunScript({[&] {
    // ExecuteDialog returns only once the dialog has ended, so the steps that drive it have to be
    // queued first. The last of them must end the dialog.
    app.Then(std::move(steps));
    result = app.ExecuteDialog(dialog, &rec);
  }});
  return result;
}

TEST_F(FileDialog, OpenDialogShowsNameListInfoPaneAndButtons) {
  TestApp app;
  app.Init();
  NameRecord rec = Name("*.*");
  std::string text, attrs;
  RunDialog(app, OpenDialog("C:\\DOCS\\*.*"), rec, {[&] {
              // Text and colours are copied while the dialog is up, as Esc takes it away; the
              // comparisons then run on the copies. The 52 columns are the dialog's 50 and the two
              // of its shadow.
              text = Rows(3, 21, 15, 52);
              // Row 6 is the name line, row 9 the list's first row, rows 19 and 20 the information
              // pane. Column 16 is the first one inside the frame.
              attrs = Attrs(6, 6, 16, 48) + Attrs(9, 9, 16, 48) + Attrs(19, 20, 16, 48);
              TypeKeys("{Esc}");
            }});
  EXPECT_EQ(text,
            "╔═[■]═════════════ Datei öffnen ═════════════════╗░░\n"
            "║                                                ║░░\n"
            "║  Name                                          ║░░\n"
            "║   *.*                        ▐↓▌    Öffnen  ▄  ║░░\n"
            "║                                   ▀▀▀▀▀▀▀▀▀▀▀  ║░░\n"
            "║  Datei                                         ║░░\n"
            "║   BRIEF.TXT     │                  Abbruch  ▄  ║░░\n"
            "║   LIESMICH.TXT  │                 ▀▀▀▀▀▀▀▀▀▀▀  ║░░\n"
            "║   NOTIZ.DOC     │                              ║░░\n"
            "║   ALT\\          │                   Hilfe   ▄  ║░░\n"
            "║   SUB\\          │                 ▀▀▀▀▀▀▀▀▀▀▀  ║░░\n"
            "║   ..\\           │                              ║░░\n"
            "║                 │                              ║░░\n"
            "║                 │                              ║░░\n"
            "║  ◄■▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒►               ║░░\n"
            "║                                                ║░░\n"
            "║ C:\\DOCS\\*.*                                    ║░░\n"
            "║ BRIEF.TXT    120       Mar  5, 1994   2:07pm   ║░░\n"
            "╚════════════════════════════════════════════════╝░░\n");
  // GEHEIM.TXT is hidden and not listed.
  // The focused name line with its selected text, the history arrow, the
  // default button with its hot letter; the list's cursor while the list
  // is not focused, its divider; the information pane.
  EXPECT_EQ(attrs,
            "70701F2F2F2F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F722072702B2B2B2B2E2B2B2B2B"
            "2B2B707070\n"
            "70703E3E3E3E3E3E3E3E3E3E3E3E3E3E3E3130303030303030303030303030303070202020202020202020"
            "2020707070\n"
            "30303030303030303030303030303030303030303030303030303030303030303030303030303030303030"
            "3030303030\n"
            "30303030303030303030303030303030303030303030303030303030303030303030303030303030303030"
            "3030303030\n");
  app.Done();
}

TEST_F(FileDialog, ButtonsFollowTheOptionsAndTheFirstIsTheDefault) {
  struct Case {
    uint16_t options;
    std::string column;
  };
  // One string of five button places, separated by "|", 12 columns each. The cancel button comes
  // without an option of its own, after the optional ones and before help; places left over are
  // blank.
  const Case cases[] = {
      {fdOKButton, "    OK     ▄|  Abbruch  ▄|            |            |            "},
      {fdOpenButton | fdReplaceButton | fdClearButton | fdHelpButton,
       "   Öffnen  ▄| Ersetzen  ▄|   Clear   ▄|  Abbruch  ▄|   Hilfe   ▄"},
  };
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    NameRecord rec = Name("");
    std::string column;
    uint8_t first = 0;
    RunDialog(app,
              new TFileDialog("C:\\DOCS\\*.*", "Datei speichern unter", "~N~ame", c.options, 101),
              rec, {[&] {
                // Buttons stand three rows apart: 6, 9, 12, 15 and 18.
                for (int y = 6; y <= 18; y += 3) {
                  if (!column.empty()) column += "|";
                  column += Rows(y, y, 50, 12);
                  column.pop_back();  // the row's line end
                }
                // Column 52 is a blank on the button's face, left of the label in both cases, so
                // the hot letter's colour does not get in.
                first = ScreenAttr(52, 6);
                TypeKeys("{Esc}");
              }});
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(first, 0x2B);  // the default button's colour
    app.Done();
  }
}

// Enter on a mask or a directory lists it and keeps the dialog open, so each step can look at the
// result of the one before and type the next name. Only the Esc of the last step ends it.
TEST_F(FileDialog, MaskOrDirectoryTypedInTheNameLineIsListed) {
  TestApp app;
  app.Init();
  NameRecord rec = Name("*.*");
  std::string txt, sub, pane;
  uint16_t result = RunDialog(app, OpenDialog("C:\\DOCS\\*.*"), rec,
                              {[] { TypeKeys("*.txt{Enter}"); },
                               [&] {
                                 // Rows 9 to 11 are the first three list entries, from the column
                                 // where the names begin.
                                 txt = Rows(9, 11, 19, 13);
                                 TypeKeys("sub{Enter}");
                               },
                               [&] {
                                 // The name line is appended to the list rows, which makes it the
                                 // fourth line of the expected text.
                                 sub = Rows(9, 11, 19, 13) + Rows(6, 6, 19, 9);
                                 pane = Rows(19, 19, 17, 17);
                                 TypeKeys("{Esc}");
                               }});
  EXPECT_EQ(txt, "BRIEF.TXT    \nLIESMICH.TXT \nALT\\         \n");
  // The mask stays; DOS names are shown in capitals.
  EXPECT_EQ(sub, "A.TXT        \n..\\          \n             \n*.TXT    \n");
  EXPECT_EQ(pane, "C:\\DOCS\\SUB\\*.TXT\n");
  EXPECT_EQ(result, cmCancel);
  EXPECT_EQ(rec.str(), "*.*");  // a cancel leaves the record alone
  app.Done();
}

TEST_F(FileDialog, FileChosenByKeysGivesItsFullPath) {
  struct Case {
    const char* mask;
    const char* keys;
    const char* path;
  };
  // With six entries in C:\DOCS, {Right} lands on the last one, "..\", and {Up} goes back to SUB\.
  // {Alt-F} presses the open button, whose hot letter is the first "f" of its label.
  const Case cases[] = {
      {"C:\\DOCS\\*.*", "{Tab}{Down}{Enter}", "C:\\DOCS\\LIESMICH.TXT"},
      {"C:\\DOCS\\*.*", "notiz.doc{Enter}", "C:\\DOCS\\NOTIZ.DOC"},
      // A directory entered from the list leaves the cursor on the new
      // list's first entry, which the second Enter chooses.
      {"C:\\DOCS\\*.*", "{Alt-D}{Right}{Up}{Enter}", "C:\\DOCS\\SUB\\A.TXT"},
      {"C:\\DOCS\\SUB\\*.*", "{Tab}{Down}{Enter}", "C:\\DOCS\\BRIEF.TXT"},  // "..": up
      {"C:\\DOCS\\SUB\\*.*", "..\\brief.txt{Enter}", "C:\\DOCS\\BRIEF.TXT"},
      {"C:\\DOCS\\*.*", "neu.txt{Alt-F}", "C:\\DOCS\\NEU.TXT"},  // a new name is taken too
  };
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    NameRecord rec = Name("*.*");
    uint16_t result = RunDialog(app, OpenDialog(c.mask), rec,
                                {[&] { TypeKeys(c.keys); }, [] { TypeKeys("{Enter}"); }});
    EXPECT_EQ(result, cmFileOpen) << c.keys;
    // The record went in as "*.*" and comes back with drive, directory and name in capitals,
    // however short the typed name was.
    EXPECT_EQ(rec.str(), c.path) << c.keys;
    app.Done();
  }
}

// Press and release are separate steps, so the dialog meets each mouse state in turn. The second
// press at the same cell within the delay makes the double click.
TEST_F(FileDialog, DoubleClickOnAFileChoosesIt) {
  fw::events::doubleDelay = 1000000;  // no clock in the way
  TestApp app;
  app.Init();
  NameRecord rec = Name("*.*");
  // LIESMICH.TXT is the list's second row: screen row 10 from column 19.
  uint16_t result =
      RunDialog(app, OpenDialog("C:\\DOCS\\*.*"), rec,
                {[] { SetMouse(20, 10, mbLeftButton); }, [] { SetMouse(20, 10, 0); },
                 [] { SetMouse(20, 10, mbLeftButton); }, [] { SetMouse(20, 10, 0); }});
  // The delay is a global that later tests share, so it goes back to its usual value.
  fw::events::doubleDelay = 400;
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(rec.str(), "C:\\DOCS\\LIESMICH.TXT");
  app.Done();
}

TEST_F(FileDialog, BadNamesAndDirectoriesAreReportedAndTheDialogStaysOpen) {
  struct Case {
    const char* keys;
    const char* message;
  };
  // The first two names are refused for their form: a character DOS does not allow, and a wildcard
  // before the last component. The other three are well formed but lead to a directory or drive
  // that does not exist, which gives the second message.
  const Case cases[] = {
      {"a<b.txt{Enter}", "Falscher Dateiname."},
      {"s*\\x.txt{Enter}", "Falscher Dateiname."},
      {"nope\\x.txt{Enter}", "Falsches Laufwerk oder Verzeichnis."},
      {"nope\\{Enter}", "Falsches Laufwerk oder Verzeichnis."},
      {"q:\\*.*{Enter}", "Falsches Laufwerk oder Verzeichnis."},
  };
  for (const Case& c : cases) {
    TestApp app;
    app.Init();
    NameRecord rec = Name("*.*");
    std::string box, after;
    uint16_t result = RunDialog(app, OpenDialog("C:\\DOCS\\*.*"), rec,
                                {[&] { TypeKeys(c.keys); },
                                 [&] {
                                   // The message box is on top at this point, so this Enter
                                   // answers the box and not the dialog below.
                                   box = ScreenDump();
                                   TypeKeys("{Enter}");
                                 },
                                 [&] {
                                   // Row 3 is the dialog's top edge; its title there shows that
                                   // the dialog outlived the message.
                                   after = Rows(3, 3, 15, 50);
                                   TypeKeys("{Esc}");
                                 }});
    EXPECT_NE(box.find(" Error "), std::string::npos) << c.keys;
    EXPECT_NE(box.find(c.message), std::string::npos) << box;
    EXPECT_NE(after.find("Datei öffnen"), std::string::npos) << after;
    EXPECT_EQ(result, cmCancel);
    app.Done();
  }
}

TEST_F(FileDialog, TooManyFilesIsWarnedAndTheListHoldsWhatFits) {
  EXPECT_EQ(pc::dos::MakeDirectory("C:\\VIELE"), pc::dos::Error::kNone);
  // The names run from F0.TXT to F999.TXT, so all of them match the mask and differ from each
  // other.
  for (int i = 0; i < 1000; ++i) {
    auto h = pc::dos::Create("C:\\VIELE\\F" + std::to_string(i) + ".TXT");
    EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
  }
  TestApp app;
  app.Init();
  // Saved because the limit is a global, and put back below before the results are checked.
  uint16_t saved = MaxHeapSize;
  // Room for the dialog and a few hundred entries, not for a thousand.
  MaxHeapSize = static_cast<uint16_t>((heap::Used() + kSafetyPoolSize + 2048 + 16000) / 16);
  std::string warning;
  int listed = 0;
  NameRecord rec = Name("*.*");
  // The steps are queued before OpenDialog runs, so they can answer a warning even if it comes up
  // while the dialog is still being built. RunDialog would take a dialog that is already made.
  app.RunScript({[&] {
    app.Then({[&] {
                warning = ScreenDump();
                TypeKeys("{Enter}");
              },
              [&] {
                // With the warning closed, the dialog is the desktop's current view. Should it be
                // anything else, the cast gives null, listed stays 0 and the check for more than
                // 100 fails.
                auto* d = dynamic_cast<TFileDialog*>(Desktop->current);
                if (d) listed = d->fileList->range;
                TypeKeys("{Esc}");
              }});
    app.ExecuteDialog(OpenDialog("C:\\VIELE\\*.*"), &rec);
  }});
  MaxHeapSize = saved;
  EXPECT_NE(warning.find(" Warnung "), std::string::npos);
  EXPECT_NE(warning.find("Zu viele Dateien."), std::string::npos) << warning;
  // The bounds are wide because the exact number depends on how much heap each entry takes.
  EXPECT_GT(listed, 100);
  EXPECT_LT(listed, 1000);
  app.Done();
}

}  // namespace
}  // namespace fw::testing
