// TEXT in a machine: the user's sessions, keys in and screen out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/palette.h"
#include "pc/bios/mouse.h"
#include "pc/testing/live_run.h"
#include "pc/testing/test_machine.h"

namespace text::testing {
namespace {

using pc::testing::LiveRun;
using pc::testing::TestMachine;

// Runs TEXT from start to end on one key script and returns when it has stopped. The 20 second
// limit ends a run whose script waits for text that never appears, so a missing label shows up as
// `timed_out` and needs no check of its own.
pc::testing::RunResult RunText(TestMachine& m, const std::vector<std::string>& args,
                               const std::string& keys) {
  pc::testing::RunOptions options;
  options.timeout_seconds = 20;
  return m.Run("text", args, keys, options);
}

// The about box comes last at start-up; Esc closes it.
constexpr const char* kPastAboutBox = "{WaitText Lese Version 1.0}{Esc}";
// A row of the empty desktop.
const std::string kEmptyRow =
    "{WaitText " +
    std::string(
        "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░") +
    "}";

// A macro rather than a function, so that a failure names the line of the test. It expands to two
// statements and uses `r` more than once: pass a plain variable, and do not make it the body of an
// `if` without braces.
#define EXPECT_ENDED_WELL(r, m)                    \
  EXPECT_FALSE((r).timed_out) << (m).ScreenDump(); \
  EXPECT_EQ((r).exit_code, 0) << (r).errors

// Reads in binary so that the help file's bytes reach the machine unchanged. A file that cannot be
// opened gives an empty string; no failure is raised here.
std::string HelpFile() {
  std::ifstream in(TEXT_HELP_FILE, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Without arguments neither a message nor a dialog comes before the about box. The empty row after
// Enter also shows that the clipboard window made at start-up stays hidden, as it would cover the
// whole desktop.
TEST(Text, StartsWithTheAboutBoxOverAnEmptyDesktopAndAltXEndsWithZero) {
  TestMachine m;
  auto r = RunText(m, {},
                   "{WaitText  Info über ... }{WaitText Dies ist ein Tool zum anzeigen}"
                   "{WaitText verschiedener Textdateien, z.B.}{WaitText Handbücher}"
                   "{WaitText VELK-Menu Software}{Enter}" +
                       kEmptyRow + "{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, TwoFilesOpenTwoWindowsTheSecondOnTop) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Erste Datei\r\n");
  m.WriteFile("C:\\B.TXT", "Zweite Datei\r\n");
  // LiveRun keeps TEXT running between calls of Type, so the screen can be checked midway. Windows
  // fill the desktop, which begins on screen row 2, so that row holds the title of the top window
  // alone. Column gives 0 for text it does not find.
  LiveRun t(m, "text", {"A.TXT", "b.txt"});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{WaitText Zweite Datei}"));
  EXPECT_GT(m.Column(2, " C:\\B.TXT "), 0) << m.ScreenDump();
  EXPECT_EQ(m.Column(2, "A.TXT"), 0) << m.ScreenDump();
  ASSERT_TRUE(t.Type("{F6}{WaitText Erste Datei}"));
  EXPECT_GT(m.Column(2, " C:\\A.TXT "), 0) << m.ScreenDump();
  auto r = t.End("{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, AMissingFileGivesTheReadErrorWithItsFullPathAndNoWindow) {
  TestMachine m;
  auto r = RunText(m, {"no.txt"},
                   "{WaitText Lesefehler in Datei C:\\NO.TXT .}{Enter}" +
                       std::string(kPastAboutBox) + kEmptyRow + "{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, ADeviceNameOpensAnEmptyWindowWithoutWaitingForTheConsole) {
  TestMachine m;
  // The editor reads as many bytes as the file has: none, at once.
  auto r = RunText(m, {"CON"}, std::string(kPastAboutBox) + "{WaitText C:\\CON}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, ADriveNotReadyAsksOnTheBottomLineAndCancelGivesTheReadError) {
  // The process number in the name keeps test processes that run at the same time out of each
  // other's directory.
  const auto e = std::filesystem::temp_directory_path() / ("text-e-" + std::to_string(::getpid()));
  std::filesystem::create_directories(e);
  TestMachine m({.drives = {"E=" + e.string() + ",notready"}});
  // Two boxes follow each other: Esc gives up the retry, which makes the load fail, and then the
  // editor reports its read error.
  auto r = RunText(m, {"E:\\A.TXT"},
                   "{WaitText Disk is not ready in drive E}{WaitText Enter Retry  Esc Cancel}{Esc}"
                   "{WaitText Lesefehler in Datei E:\\A.TXT .}{Enter}" +
                       std::string(kPastAboutBox) + kEmptyRow + "{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  // EXPECT checks do not leave the test, so the directory is removed even after one has failed. An
  // ASSERT added above would skip this step.
  std::filesystem::remove_all(e);
}

TEST(Text, ChangeDirectoryMakesTheTypedDirectoryCurrentForTheFileDialog) {
  TestMachine m;
  m.WriteFile("C:\\DOCS\\HANDBUCH.TXT", "Handbuch\r\n");
  // DOCS is typed without a path, so it is taken from C:\. F3 passes the bare mask *.*, and the
  // C:\DOCS\*.* on the screen therefore comes from the changed current directory.
  auto r =
      RunText(m, {},
              std::string(kPastAboutBox) +
                  "{Alt-D}v{WaitText Verzeichnis wechseln}{WaitText Verzeichnisname}"
                  "{WaitText Verzeichnisbaum}{WaitText Drives}DOCS{Enter}" +
                  kEmptyRow + "{F3}{WaitText C:\\DOCS\\*.*}{WaitText HANDBUCH.TXT}{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  // Drives count from A as 0, so index 2 is C.
  EXPECT_EQ(std::string(m.state().dos.cwd[2]), "\\DOCS");
}

struct MaskCase {
  const char* name;
  const char* argument;
  const char* listed;  // the directory and mask the dialog shows
  const char* entry;   // an entry of its list
};

// GoogleTest calls this to show the parameter in its messages. It is found through the namespace
// of the type, so it has to stay beside MaskCase.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskArgument : public ::testing::TestWithParam<MaskCase> {};

// A mask on the command line opens the dialog during start-up, so the script meets the dialog
// first and the about box only after Esc.
TEST_P(MaskArgument, OpensTheFileDialogWithThatMask) {
  TestMachine m;
  m.WriteFile("C:\\DOCS\\HANDBUCH.TXT", "Handbuch\r\n");
  m.WriteFile("C:\\DOCS\\BILD.PCX", "");
  LiveRun t(m, "text", {GetParam().argument});
  ASSERT_TRUE(t.Type(std::string("{WaitText Datei öffnen}{WaitText ") + GetParam().listed +
                     "}{WaitText " + GetParam().entry + "}"));
  // BILD.PCX lies in the listed directory but fits neither mask, so its absence shows that the
  // mask does filter the list.
  EXPECT_EQ(m.ScreenDump().find("BILD.PCX"), std::string::npos) << m.ScreenDump();
  // Cancelled: no window, then the about box.
  auto r = t.End(std::string("{Esc}") + kPastAboutBox + kEmptyRow + "{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

// In the second case TEXT adds ".*" to a name that ends in a backslash: "DOCS\" becomes "DOCS\.*",
// not "DOCS\*.*", so the entry to look for is the parent directory. The lambda's strings become
// part of the test names, so they must differ and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskArgument,
    ::testing::Values(MaskCase{"Wildcards", "DOCS\\*.TXT", "C:\\DOCS\\*.TXT", "HANDBUCH.TXT"},
                      MaskCase{"TrailingBackslash", "DOCS\\", "C:\\DOCS\\.*", "..\\"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Text, PrintingTypesTheLastCommandLineFileAsTyped) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Erste Datei\r\n");
  m.WriteFile("C:\\B.TXT", "Zweite Datei\r\n");
  // Each argument overwrites the name to print, so b.txt is what remains although both files have
  // windows.
  auto r = RunText(
      m, {"A.TXT", "b.txt"},
      std::string(kPastAboutBox) + "{WaitText Zweite Datei}{Alt-D}r{WaitText C:\\B.TXT}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  // What the command sends to PRN ends up in this file of the machine's directory. Binary mode
  // keeps the CR LF for the comparison.
  std::ifstream printer(m.dir() / "printer.prn", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printer), {}), "Zweite Datei\r\n");
}

struct PrintCase {
  const char* name;
  std::vector<std::string> args;
  const char* keys;     // up to the menu item
  const char* command;  // the command processor's tail
};

void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class PrintName : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintName, DecidesWhatDateiDruckenTypes) {
  // COMSPEC names a program that logs its command tail, so the test compares the exact command and
  // not its effect. That also covers names that no file could match.
  TestMachine m({.environment = {{"COMSPEC", "C:\\CMDLOG.EXE"}}});
  m.InstallProgram("C:\\CMDLOG.EXE", "cmdlog");
  m.WriteFile("C:\\A.TXT", "Erste Datei\r\n");
  m.WriteFile("C:\\DOCS\\HANDBUCH.TXT", "Handbuch\r\n");
  auto r = RunText(m, GetParam().args, std::string(GetParam().keys) + "{Alt-D}r{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  const std::string log = m.ReadFile("C:\\CMDLOG.TXT");
  // Only the first logged line counts. Without a newline `find` gives npos and `substr` takes the
  // whole log.
  EXPECT_EQ(log.substr(0, log.find('\n')), std::string("> ") + GetParam().command) << log;
}

// The name printed is the last one set, whether or not a file was opened. With none set, "type "
// and " >prn" meet around an empty string, hence the two blanks. A cancelled dialog leaves its
// preset "*.*", and a missing file keeps its name as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintName,
    ::testing::Values(
        PrintCase{"NothingOpenedYet", {}, kPastAboutBox, "/c type  >prn"},
        PrintCase{"AfterACancelledOpen",
                  {"A.TXT"},
                  "{WaitText Lese Version 1.0}{Esc}{WaitText Erste Datei}{F3}"
                  "{WaitText Datei öffnen}{Esc}",
                  "/c type *.* >prn"},
        // The dialog of a wildcard argument runs first; the argument wins.
        PrintCase{"AWildcardArgumentWhateverWasChosen",
                  {"DOCS\\*.TXT"},
                  "{WaitText HANDBUCH.TXT}{Tab}{Enter}{WaitText Handbuch}"
                  "{WaitText Lese Version 1.0}{Esc}",
                  "/c type DOCS\\*.TXT >prn"},
        PrintCase{"AMissingFile",
                  {"no.txt"},
                  "{WaitText Lesefehler in Datei C:\\NO.TXT .}{Enter}{WaitText Lese Version 1.0}"
                  "{Esc}",
                  "/c type no.txt >prn"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Text, ReplaceAllWithoutConfirmationRunsToTheEndAndF8ReplacesAgain) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "a b a b a\r\nb a\r\n");
  LiveRun t(m, "text", {"A.TXT"});
  // Alt-M switches the confirmation off and Alt-A switches "Alles ersetzen" on, so "a b a b a"
  // becomes "x b x b x" in one go.
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) +
                     "{WaitText a b a b a}{Ctrl-Q}a{WaitText Text ersetzen}{WaitText Suchen nach}"
                     "{WaitText Ersetzen durch}{WaitText Gross/Kleinschreibung}"
                     "{WaitText Nur ganze Wörter}{WaitText Mit Bestätigung}"
                     "{WaitText Alles ersetzen}a{Tab}x{Alt-M}{Alt-A}{Enter}{WaitText x b x b x}"));
  // Screen row 4 is the second line of the text, below the menu bar, the window's frame and the
  // first line. Its "b a" has become "b x", so the replacing did not stop at the end of a line.
  EXPECT_GT(m.Column(4, "b x"), 0) << m.ScreenDump();
  // Running out of matches is how replacing everything ends, so it must not be reported as a
  // failed search.
  EXPECT_EQ(m.ScreenDump().find("Gesuchter String"), std::string::npos) << m.ScreenDump();
  // One occurrence at a time without "Alles ersetzen"; F8 goes on replacing.
  ASSERT_TRUE(
      t.Type("{Ctrl-PgUp}{Ctrl-Q}a{WaitText Text ersetzen}x{Tab}y{Alt-A}{Enter}"
             "{WaitText y b x b x}{F8}{WaitText y b y b x}"));
  // The text is still changed here, yet Alt-X ends the run at once: the editor's question about
  // saving is answered with cmNo and no box appears.
  auto r = t.End("{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  EXPECT_EQ(m.ReadFile("C:\\A.TXT"), "a b a b a\r\nb a\r\n") << "nothing is saved";
}

TEST(Text, MenusShowTheirItemsLabelsAndTheStatusLine) {
  TestMachine m;
  auto r = RunText(
      m, {},
      std::string(kPastAboutBox) +
          "{WaitText Alt-X Exit  F1 Hilfe  F3 Öffnen  F5 Zoom  F7 Suchen  F8 Weitersuchen}"
          "{Alt-D}{WaitText Öffnen}{WaitText F3}{WaitText Datei Drucken}"
          "{WaitText Verzeichnis wechseln}{WaitText DOS aufrufen}{WaitText Ende}{WaitText Alt X}"
          "{Esc}{Alt-S}{WaitText Suchen nach...}{WaitText F7}{WaitText Weitersuchen}"
          "{Esc}{Alt-F}{WaitText Nebeneinander}{WaitText Überlappend}{WaitText Alle schliessen}"
          "{WaitText Grösse/Position}{WaitText Ctrl+F5}{WaitText Vergrössern}{WaitText Nächstes}"
          "{WaitText Vorheriges}{WaitText Shift+F6}{WaitText Schliessen}{WaitText Alt+F3}"
          "{Esc}{Alt-I}{WaitText Info über...}{Enter}{WaitText Lese Version 1.0}{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

// The colour of an item's text in the open menu box (its third character,
// past the hot letters of these items).
uint8_t ItemAttr(TestMachine& m, std::string_view item) {
  // The rows searched are those an open menu box can cover here. Column gives 0 where the item is
  // missing, so the condition is false and the loop goes on to the next row.
  for (int y = 2; y <= 14; ++y)
    if (int x = m.Column(y, item)) return m.Attr(x + 2, y);
  // ADD_FAILURE does not stop the test. The 0 returned merely lets the caller's comparison go on.
  ADD_FAILURE() << "no item " << item << "\n" << m.ScreenDump();
  return 0;
}

TEST(Text, WindowMenuGreysCloseAllAlwaysAndTileCascadeWithoutWindows) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Text\r\n");
  LiveRun t(m, "text", {"A.TXT"});
  // Menu colours: normal, disabled, selected, selected disabled; the first
  // item is selected as the box opens.
  const auto palette = fw::ApplicationPalette(fw::apColor);
  // Palette entries are numbered from 1 but stored from index 0, so entry(5) reads palette[4]. The
  // cast makes the value comparable with the screen attribute.
  auto entry = [&](int n) {
    return static_cast<uint8_t>(palette[static_cast<std::size_t>(n - 1)]);
  };
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{Alt-F}{WaitText Alle schliessen}"));
  // With a window open the first item is selected and enabled (5), the second enabled (2), and
  // closing all is disabled (3).
  EXPECT_EQ(ItemAttr(m, "Nebeneinander"), entry(5));
  EXPECT_EQ(ItemAttr(m, "Überlappend"), entry(2));
  EXPECT_EQ(ItemAttr(m, "Alle schliessen"), entry(3));
  // Once Alt-F3 has closed the only visible window, the idle work disables tile and cascade. The
  // hidden clipboard window does not count. The selected first item then turns from 5 to 6 and the
  // second from 2 to 3.
  ASSERT_TRUE(t.Type("{Esc}{Esc}{Alt-F3}" + kEmptyRow + "{Alt-F}{WaitText Alle schliessen}"));
  EXPECT_EQ(ItemAttr(m, "Nebeneinander"), entry(6));
  EXPECT_EQ(ItemAttr(m, "Überlappend"), entry(3));
  EXPECT_EQ(ItemAttr(m, "Alle schliessen"), entry(3));
  auto r = t.End("{Esc}{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, FindShowsTheSearchDialogAndReportsATextNotFound) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Hallo Welt\r\n");
  // The second search starts with Ctrl-Y to clear the "xyz" left in the field. "Welt" fills
  // columns 7 to 10 of "Hallo Welt", so the cursor behind the match shows as 1:11.
  auto r = RunText(m, {"A.TXT"},
                   std::string(kPastAboutBox) +
                       "{F7}{WaitText Text suchen}{WaitText Suche nach}"
                       "{WaitText Gross/Kleinschreibung}{WaitText Nur ganze Wörter}"
                       "{WaitText OK}{WaitText Abbrechen}xyz{Enter}"
                       "{WaitText Gesuchter String wurde nicht}{Enter}"
                       "{F7}{WaitText Text suchen}{Ctrl-Y}Welt{Enter}{WaitText 1:11}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

// The second F1 matters: it shows that the flag against nested help is cleared again after a
// failed attempt, and that the file is looked for anew.
TEST(Text, HelpWithoutTheHelpFileShowsTheErrorOnEachPress) {
  TestMachine m;
  auto r =
      RunText(m, {},
              std::string(kPastAboutBox) + "{F1}{WaitText Ich kann die Hilfedatei nicht}{Enter}" +
                  kEmptyRow + "{F1}{WaitText Ich kann die Hilfedatei nicht}{Enter}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

struct HelpPlace {
  const char* name;
  const char* help_file;  // where TEXT.HLF lies
  const char* program;    // how TEXT is started
};

void PrintTo(const HelpPlace& p, std::ostream* os) { *os << p.name; }

class HelpFound : public ::testing::TestWithParam<HelpPlace> {};

// The program lies in C:\PROG while the current directory is C:\, so the two places for the help
// file are really different ones. The first Esc closes the help window, the second the menu.
TEST_P(HelpFound, F1OnAMenuItemShowsItsTopic) {
  TestMachine m;
  m.WriteFile(GetParam().help_file, HelpFile());
  m.InstallProgram("C:\\PROG\\TEXT.EXE", "text");
  pc::testing::RunOptions options;
  options.timeout_seconds = 20;
  auto r = m.Run(GetParam().program, {},
                 std::string(kPastAboutBox) +
                     "{Alt-D}{WaitText Datei Drucken}{F1}{WaitText Help}{WaitText Fenster über dem "
                     "ganzen Arbeitsbereich.}"
                     "{Esc}{Esc}{Alt-X}",
                 options);
  EXPECT_ENDED_WELL(r, m);
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelpFound,
    ::testing::Values(HelpPlace{"InTheCurrentDirectory", "C:\\TEXT.HLF", "C:\\PROG\\TEXT.EXE"},
                      HelpPlace{"BesideTheProgram", "C:\\PROG\\TEXT.HLF", "C:\\PROG\\TEXT.EXE"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Text, HelpOverAnOpenMenuShowsTheWholeTopicAboveTheMenuBox) {
  TestMachine m;
  m.WriteFile("C:\\TEXT.HLF", HelpFile());
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{Alt-D}{WaitText Datei Drucken}{F1}" +
                     "{WaitText Öffnen (F3)}"));
  // The window's frame and the topic's first lines, whole where the menu
  // box lies beneath.
  int top = 0;
  // Takes the first row that holds the window's title. `top` stays 0 if there is none, and the
  // ASSERT below ends the test before it reads from a wrong place.
  for (int y = 2; y < 24 && !top; ++y)
    if (m.Row(y).find(" Help ") != std::string::npos) top = y;
  ASSERT_GT(top, 0) << m.ScreenDump();
  int left = m.Column(top, "╔");
  EXPECT_GT(left, 0) << m.ScreenDump();
  EXPECT_EQ(m.Text(left, top + 1, 1), "║") << m.ScreenDump();
  // The lengths count screen cells, not UTF-8 bytes: a blank and the 11 characters of "Öffnen
  // (F3)" make 12.
  EXPECT_EQ(m.Text(left + 1, top + 1, 12), " Öffnen (F3)") << m.ScreenDump();
  EXPECT_EQ(m.Text(left + 1, top + 2, 27), " Der Dialog \"Datei öffnen\" ") << m.ScreenDump();
  // Closed, the menu is there as before.
  auto r = t.End("{Esc}{WaitText Datei Drucken}{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, F1InTheHelpWindowOpensNoSecondOne) {
  TestMachine m;
  m.WriteFile("C:\\TEXT.HLF", HelpFile());
  LiveRun t(m, "text", {});
  // One Esc follows two presses of F1. Had the second press opened another window, the title of
  // the first would still be on the screen.
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{F1}{WaitText Help}{F1}{Esc}"));
  EXPECT_EQ(m.ScreenDump().find(" Help "), std::string::npos) << m.ScreenDump();
  auto r = t.End("{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, WindowsBeyondTheHeapLimitAreRefusedWithTheMemoryMessage) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Erste Datei\r\n");
  // The 48 KB heap holds some dozens of windows, not a hundred.
  LiveRun t(m, "text", std::vector<std::string>(100, "A.TXT"));
  ASSERT_TRUE(t.Type("{WaitText Nicht genug Speicher zum volenden}{WaitText der Operation.}"));
  int refused = 0;
  // Each refused window brings its own message, and Enter uncovers the next one. The spelling
  // "volenden" has to match the text in TTextApp::OutOfMemory. The bound of 100 ends the loop
  // should the message never go away.
  while (refused < 100 && m.ScreenDump().find("volenden") != std::string::npos) {
    ASSERT_TRUE(t.Type("{Enter}"));
    ++refused;
  }
  EXPECT_GT(refused, 0);
  // Reaching 100 would mean that the messages did not stop where windows still fit.
  EXPECT_LT(refused, 100);
  // TEXT goes on with the windows that fit; the about box, a dialog of its
  // own, was refused with them.
  ASSERT_TRUE(t.Type("{WaitText Erste Datei}"));
  EXPECT_EQ(m.ScreenDump().find("Lese Version"), std::string::npos) << m.ScreenDump();
  EXPECT_GT(m.Column(2, " C:\\A.TXT "), 0) << m.ScreenDump();
  auto r = t.End("{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, ARightClickDoesNothing) {
  TestMachine m;
  LiveRun t(m, "text", {});
  // The numbers are column, row and buttons: 2 is the right button, 3 both together, 0 a release.
  // Cell 4,1 lies on the menu bar's first title. Both together must be dropped too, as the filter
  // accepts nothing but the left button alone.
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + kEmptyRow +
                     "{Mouse 4 1 2}{Mouse 4 1 0}{Mouse 4 1 3}{Mouse 4 1 0}"));
  EXPECT_EQ(m.ScreenDump().find("Datei Drucken"), std::string::npos) << m.ScreenDump();
  // The left button alone opens the menu.
  ASSERT_TRUE(t.Type("{Mouse 4 1 1}{Mouse 4 1 0}{WaitText Datei Drucken}"));
  auto r = t.End("{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

// Presses and releases of the left button on cell `x`, `y` (1-based), all
// there before TEXT looks: as a tap arrives from a terminal in one read.
void ClicksAtOnce(LiveRun& t, int x, int y, int clicks) {
  for (int i = 0; i < clicks; ++i) {
    t.Mouse(x, y, pc::bios::button::kLeft);
    t.Mouse(x, y, 0);
  }
}

TEST(Text, AClickWhosePressAndReleaseComeTogetherOpensTheMenu) {
  TestMachine m;
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + kEmptyRow));
  ClicksAtOnce(t, 4, 1, 1);
  ASSERT_TRUE(t.Type("{WaitText Datei Drucken}"));
  auto r = t.End("{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, ADoubleClickThatComesInOneReadOpensTheFileOfTheList) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Erste Datei\r\n");
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type(std::string(kPastAboutBox) + "{F3}{WaitText Datei öffnen}{WaitText A.TXT  }"));
  int row = 0, column = 0;
  // Finds the list entry by the name with its padding. `row` stays 0 when it is nowhere, and the
  // ASSERT stops the test before it clicks.
  for (int y = 2; y < 24 && !row; ++y)
    if (int x = m.Column(y, "A.TXT  ")) row = y, column = x;
  ASSERT_GT(row, 0) << m.ScreenDump();
  ClicksAtOnce(t, column + 1, row, 2);
  ASSERT_TRUE(t.Type("{WaitText Erste Datei}"));
  auto r = t.End("{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, TheAboutBoxAndTheClockStandWhereTheyBelong) {
  pc::NewMachineOptions options;
  // A fixed time makes the clock's text predictable.
  options.clock = "09:05:07";
  TestMachine m(options);
  LiveRun t(m, "text", {});
  ASSERT_TRUE(t.Type("{WaitText Lese Version 1.0}{WaitText 09:05:07}"));
  // Column 10, row 5 of the desktop, which starts on the second row.
  EXPECT_EQ(m.Column(7, "╔"), 11) << m.ScreenDump();
  // The clock is 9 columns wide and ends at the right edge: 80 - 9 = 71 counted from 0, which is
  // column 72 here.
  EXPECT_EQ(m.Column(1, "09:05:07 "), 72) << m.ScreenDump();
  auto r = t.End("{Esc}{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
}

TEST(Text, AChangedTextIsDroppedWithoutAQuestion) {
  TestMachine m;
  m.WriteFile("C:\\A.TXT", "Text\r\n");
  // Both ways out are tried with a changed text: Alt-F3 closes the window and Alt-X leaves the
  // program. The file opened again starts at 1:1 with its old content.
  auto r =
      RunText(m, {"A.TXT"},
              std::string(kPastAboutBox) + "{WaitText C:\\A.TXT}Neu{WaitText NeuText}{Alt-F3}" +
                  kEmptyRow + "{F3}{WaitText A.TXT}{Tab}{Enter}{WaitText 1:1}Mehr{Alt-X}");
  EXPECT_ENDED_WELL(r, m);
  EXPECT_EQ(m.ReadFile("C:\\A.TXT"), "Text\r\n");
  EXPECT_FALSE(m.Exists("C:\\A.BAK"));
}

}  // namespace
}  // namespace text::testing
