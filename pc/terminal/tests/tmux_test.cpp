// The front end on a real terminal: programs run through `pc run` in a
// private tmux server, keys typed with send-keys, the pane read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pc/terminal/tests/poll.h"
#include "pc/testing/test_machine.h"

namespace pc::terminal {
namespace {

namespace fs = std::filesystem;

// Runs pc inside private tmux servers and compares what the pane shows with what the machine's own
// screen and state hold. PcRun builds a command line, Tmux starts it and types keys, and the
// checks read back the pane, the machine's rows or tmux's view of the terminal modes. Pane and
// test run side by side, so a test polls for a text that marks a stage before it types or
// compares. Where something must be seen after pc has ended, a surrounding shell prints a closing
// line and sleeps to keep the pane open. Commands pass through several shells, and each layer
// needs its own Quote.
std::string Quote(const std::string& s) {
  std::string q = "'";
  // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Makes rows comparable when only one side carries its trailing blanks. Just spaces go; other
// white space stays.
std::string RightTrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A tmux server of our own with one 80 x 25 pane and no status line.
class Tmux {
 public:
  Tmux() {
    // The process id keeps parallel test runs apart, the counter the servers within one run, as
    // some tests have two or three open at once.
    static int count = 0;
    socket_ = "velk-term-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
  }
  // Ends the pane's session, including a shell still in its closing sleep. The tests declare the
  // machine before the server, so the server is destroyed first and the machine after it.
  ~Tmux() { Run("kill-server"); }

  void Start(const std::string& command) {
    // The escaped semicolons reach tmux and separate its commands, so one call turns the status
    // line off before the session is made.
    Run("start-server \\; set-option -g status off \\; new-session -d -s t -x 80 -y 25 " +
        Quote(command));
  }
  // The arguments go through a shell, so callers quote them. An empty configuration keeps the
  // user's tmux settings out. The exit code is dropped and error text is mixed into the output, so
  // a failed command shows up only through what a test then misses; a failed popen gives an empty
  // string.
  std::string Run(const std::string& args) {
    std::string cmd = "tmux -L " + socket_ + " -f /dev/null " + args + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[4096];
      std::size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      ::pclose(p);
    }
    return out;
  }
  std::vector<std::string> Pane() {
    std::vector<std::string> rows;
    std::istringstream in(Run("capture-pane -p -t t"));
    for (std::string line; std::getline(in, line);) rows.push_back(RightTrim(line));
    return rows;
  }
  // Looks within single rows: a text that wraps at the pane's edge is not found.
  bool Shows(const std::string& text) {
    for (const std::string& row : Pane())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // The string is split by the shell, so "'abc' Enter" sends a text and then a key. With -l tmux
  // takes the text literally and looks up no key names.
  void Keys(const std::string& keys) { Run("send-keys -t t " + keys); }
  // Asks tmux for one of its variables, such as alternate_on, and cuts the newline off so that the
  // value compares directly.
  std::string Format(const std::string& format) {
    std::string out = Run("display-message -p -t t " + Quote(format));
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }

 private:
  std::string socket_;
};

bool HaveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// The tail is quoted into a single argument, so the semicolons in a probe script reach the program
// and do not end the shell command. TERM is set here because the tests choose what the front end
// believes it runs on.
std::string PcRun(const testing::TestMachine& m, const std::string& term,
                  const std::string& program, const std::string& tail) {
  return "env LC_ALL=C.UTF-8 TERM=" + term + " " + (testing::BinDir() / "pc").string() + " run " +
         m.dir().string() + " --timeout 60 -- " + program + " " + Quote(tail);
}

// The pane shows what the machine's screen holds.
void ExpectPaneIsScreen(Tmux& tmux, testing::TestMachine& m) {
  // Taken once, before polling: the machine's screen has to be at rest when this is called, and
  // only the pane may still be catching up.
  std::vector<std::string> screen = m.Screen();
  bool same = Poll([&] {
    std::vector<std::string> pane = tmux.Pane();
    // Fewer rows, as after a failed capture, count as not yet equal and also keep the index below
    // in range.
    if (pane.size() < screen.size()) return false;
    for (std::size_t y = 0; y < screen.size(); ++y)
      if (pane[y] != RightTrim(screen[y])) return false;
    return true;
  });
  if (!same) {
    std::string pane;
    for (const auto& row : tmux.Pane()) pane += row + "\n";
    ADD_FAILURE() << "pane:\n" << pane << "screen:\n" << m.ScreenDump();
  }
}

// The parameter is the TERM value handed to PcRun.
class TerminalTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running.
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(TerminalTest, DrawsTheScreenAndTypesUmlautsIntoAChildProgram) {
  testing::TestMachine m;
  // The same probe under a DOS name, so that the script's exec can start it as a child.
  m.InstallProgram("C:\\KIND.EXE", "pc-probe");
  Tmux tmux;
  tmux.Start(PcRun(m, GetParam(), "pc-probe",
                   "attr 1F;cls;line Grüße aus ╔══╗ ║░▒▓█║ ☺♥ ÄÖÜß;line "
                   "──────────────────────────────x                    x;attr 4E;line Farbe;"
                   "exec C:\\KIND.EXE readline;line fertig;waitkey"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Farbe"); })) << m.ScreenDump();
  // The alternate screen is in use, which leaves the shell's own screen untouched beneath it.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  // Kept to compare twice: while the child reads and after it has ended, the owner has to be the
  // same process.
  pid_t owner = m.state().terminal.owner;
  ExpectPaneIsScreen(tmux, m);

  // Too small a terminal says so; a resize back draws it all again.
  tmux.Run("resize-window -t t -x 60 -y 20");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Terminal too small: 80 x 25 needed"); }));
  tmux.Run("resize-window -t t -x 80 -y 25");
  ExpectPaneIsScreen(tmux, m);

  // The child draws on its parent's terminal without attaching it.
  tmux.Keys("-l " + Quote("äöü x"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("äöü x"); })) << m.ScreenDump();
  EXPECT_EQ(m.state().terminal.owner, owner);
  tmux.Keys("Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("fertig"); })) << m.ScreenDump();
  // Rows count from 1. After cls the three line commands fill rows 1 to 3, the typed text lands on
  // 4 and the child's answer in brackets on 5.
  EXPECT_EQ(RightTrim(m.Row(4)), "äöü x");
  EXPECT_EQ(RightTrim(m.Row(5)), "[äöü x]");
  EXPECT_EQ(m.state().terminal.owner, owner);
  ExpectPaneIsScreen(tmux, m);
  tmux.Keys("q");
  // The program ends and hands the terminal back.
  EXPECT_TRUE(Poll([&] { return m.state().terminal.attached == 0; }));
}

// The first field goes into the shell command as it stands, so an entry brings its own quotes
// where the shell would otherwise change it.
struct TypedKey {
  const char* tmux;   // send-keys arguments
  const char* shows;  // the program's line for it
};

TEST_P(TerminalTest, KeysAndTheMouseReachTheProgramAsThePcHasThem) {
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(PcRun(m, GetParam(), "pc-keyshow", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  // A key shows as four hex digits, scan code first and character second: C-a is 1E and 01, while
  // F10 has no character and gives 4400. C-c has to arrive as a key like the others and not end
  // the program. ß is E1, its place in code page 437.
  const TypedKey keys[] = {
      {"F10", "Taste 4400"},
      {"C-F5", "Taste 6200"},
      {"S-F6", "Taste 5900"},
      {"M-F3", "Taste 6A00"},
      {"M-x", "Taste 2D00"},
      {"Escape", "Taste 011B"},
      {"BTab", "Taste 0F00"},
      {"Up", "Taste 4800"},
      {"C-Left", "Taste 7300"},
      {"Home", "Taste 4700"},
      {"NPage", "Taste 5100"},
      {"DC", "Taste 5300"},
      {"F1", "Taste 3B00"},
      {"F12", "Taste 8600"},
      {"C-a", "Taste 1E01"},
      {"Enter", "Taste 1C0D"},
      {"BSpace", "Taste 0E08"},
      {"-l ß", "Taste 0CE1"},
      {"C-c", "Taste 2E03"},
      // Mouse reports as the terminal sends them: press and release.
      {"-l '\x1b[<0;11;6M'", "Maus 11 6 1"},
      {"-l '\x1b[<0;11;6m'", "Maus 11 6 0"},
  };
  // Row 1 holds the heading. The 21 entries fill rows 2 to 22, so nothing scrolls and each one can
  // be checked at a fixed row.
  int line = 2;
  for (const TypedKey& k : keys) {
    tmux.Keys(k.tmux);
    // Waiting for the row before sending the next key also keeps the lone Escape apart from the
    // bytes after it, which could otherwise be read together as one sequence.
    EXPECT_TRUE(Poll([&] { return RightTrim(m.Row(line)) == k.shows; }, 5))
        << k.tmux << ": " << m.ScreenDump();
    ++line;
  }
  ExpectPaneIsScreen(tmux, m);
  tmux.Keys("C-q");
}

TEST_P(TerminalTest, AClickOnATerminalTooShortReachesTheRowItShows) {
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(PcRun(m, GetParam(), "pc-keyshow", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  tmux.Run("resize-window -t t -x 80 -y 20");
  // Lines down to row 23: the terminal shows the rows down to the cursor.
  for (int line = 2; line < 23; ++line) {
    tmux.Keys("F10");
    ASSERT_TRUE(Poll([&] { return RightTrim(m.Row(line)) == "Taste 4400"; }, 5))
        << line << ": " << m.ScreenDump();
  }
  ASSERT_TRUE(Poll([&] { return m.state().terminal.shown_top > 0; })) << m.ScreenDump();
  // The number of machine rows hidden above the pane. A click on pane row 6 has to be reported
  // with it added: were it 3, the program would see row 9.
  int top = m.state().terminal.shown_top;
  tmux.Keys("-l '\x1b[<0;11;6M'");
  EXPECT_TRUE(
      Poll([&] { return RightTrim(m.Row(23)) == "Maus 11 " + std::to_string(6 + top) + " 1"; }, 5))
      << top << ": " << m.ScreenDump();
  tmux.Keys("C-q");
}

TEST_P(TerminalTest, ADoubleClickInOneReadReachesTheProgramAsTwoPressesAndReleases) {
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(PcRun(m, GetParam(), "pc-keyshow", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  // Sent as one string so that the four reports can arrive together. Each needs its own line, in
  // order; merging equal reports would lose the second click.
  tmux.Keys("-l '\x1b[<0;21;4M\x1b[<0;21;4m\x1b[<0;21;4M\x1b[<0;21;4m'");
  const char* shown[] = {"Maus 21 4 1", "Maus 21 4 0", "Maus 21 4 1", "Maus 21 4 0"};
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Poll([&] { return RightTrim(m.Row(i + 2)) == shown[i]; }, 5))
        << i << ": " << m.ScreenDump();
  tmux.Keys("C-q");
}

TEST_P(TerminalTest, ClicksAtAProgramThatDoesNotReadTheMouseHoldUpNoKeys) {
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(PcRun(m, GetParam(), "pc-probe", "line Bereit;readline;line fertig;waitkey"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  std::string clicks;
  // 40 reports stand ahead of the text, while the program reads keys only. They must neither block
  // the queue nor leave bytes in the line.
  for (int i = 0; i < 20; ++i) clicks += "\x1b[<0;5;5M\x1b[<0;5;5m";
  tmux.Keys("-l " + Quote(clicks + "hallo\r"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("fertig"); })) << m.ScreenDump();
  // Exactly the typed word, so no part of a mouse report was taken for keys.
  EXPECT_EQ(RightTrim(m.Row(2)), "hallo");
  tmux.Keys("q");
}

TEST_P(TerminalTest, TheKeypadGivesDigitsWithTheCursorKeysScanCodes) {
  testing::TestMachine m;
  Tmux tmux;
  // The shell outlives pc and keeps the pane open, so the keypad mode can still be read after the
  // program has ended.
  tmux.Start("sh -c " + Quote(PcRun(m, GetParam(), "pc-keyshow", "") + "; echo Ende; sleep 60"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  // In application keypad mode the terminal sends sequences of its own for the keypad, which lets
  // the front end tell KP2 from the 2 above the letters.
  EXPECT_EQ(tmux.Format("#{keypad_flag}"), "1");
  // KP2 is 50, the scan code of cursor down, with 32, the character 2; the 2 of the top row keeps
  // its own scan code and gives 0332. The quotes around KP* stop the shell from expanding it as a
  // file pattern.
  const TypedKey keys[] = {
      {"KP2", "Taste 5032"},     {"KP8", "Taste 4838"},   {"KP0", "Taste 5230"},
      {"KP.", "Taste 532E"},     {"'KP*'", "Taste 372A"}, {"KP/", "Taste 352F"},
      {"KPEnter", "Taste 1C0D"}, {"2", "Taste 0332"},
  };
  int line = 2;
  for (const TypedKey& k : keys) {
    tmux.Keys(k.tmux);
    EXPECT_TRUE(Poll([&] { return RightTrim(m.Row(line)) == k.shows; }, 5))
        << k.tmux << ": " << m.ScreenDump();
    ++line;
  }
  tmux.Keys("C-q");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Ende"); }));
  EXPECT_EQ(tmux.Format("#{keypad_flag}"), "0");
}

TEST_P(TerminalTest, APasteLongerThanTheKeyboardBufferArrivesWhole) {
  testing::TestMachine m;
  Tmux tmux;
  // The paste comes while the program does not read: the ring fills.
  tmux.Start(
      PcRun(m, GetParam(), "pc-probe", "line Bereit;delay 300;readline;line fertig;waitkey"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  // 77 characters and then Enter. In brackets the text takes 79 columns, so it still fits one row
  // of 80 and can be compared whole.
  std::string text =
      "echo 12345678901234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  tmux.Keys("-l " + Quote(text + "\r"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("fertig"); })) << m.ScreenDump();
  EXPECT_EQ(RightTrim(m.Row(2)), text);
  EXPECT_EQ(RightTrim(m.Row(3)), "[" + text + "]");
  tmux.Keys("q");
}

// Each TEST_P above runs twice, once for each terminal type.
INSTANTIATE_TEST_SUITE_P(Terms, TerminalTest, ::testing::Values("xterm-256color", "screen"));

TEST(TerminalBoot, RunsTheCommandProcessorOnTheTerminalAndGivesItBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  NewMachineOptions options;
  // Names the program that boot is to start. pc-keyshow is installed under that name because its
  // output is known to the test.
  options.environment = {{"COMSPEC", "C:\\COMMAND.COM"}};
  testing::TestMachine m(options);
  m.InstallProgram("C:\\COMMAND.COM", "pc-keyshow");
  std::string pc = (testing::BinDir() / "pc").string();
  Tmux tmux;
  // The single quotes keep $? from the outer shell, so the inner one expands it after pc has ended
  // and prints pc's exit code.
  tmux.Start("sh -c " + Quote(pc + " boot " + m.dir().string() + "; echo Ende $?; sleep 60"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  tmux.Keys("F10");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Taste 4400"); })) << m.ScreenDump();
  tmux.Keys("C-q");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Ende 0"); }));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  // Without a terminal there is nothing to boot on.
  EXPECT_EQ(m.Pc({"boot", m.dir().string()}).exit_code, 2);
  // A terminal that cannot place the cursor is told so.
  Tmux dumb;
  dumb.Start("sh -c " +
             Quote("TERM=dumb " + pc + " boot " + m.dir().string() + "; echo Ende $?; sleep 60"));
  EXPECT_TRUE(Poll([&] { return dumb.Shows("Ende 2"); }));
  // No polling needed: pc wrote the message before the shell printed "Ende 2".
  EXPECT_TRUE(dumb.Shows("pc: the terminal TERM=dumb cannot place the cursor"));
}

bool HaveGnuScreen() { return std::system("screen -v >/dev/null 2>&1") == 0; }

TEST(TerminalInGnuScreen, EscIsEscWithTheMouseOnAndTheShellsScreenComesBack) {
  if (!HaveTmux() || !HaveGnuScreen()) GTEST_SKIP() << "tmux or GNU screen is not installed";
  testing::TestMachine m;
  // GNU screen as it comes: mouse reports asked for, "altscreen off".
  fs::path sockets = m.dir() / "screens", rc = m.dir() / "screenrc";
  fs::create_directory(sockets);
  // Mode 700; screen refuses a socket directory that others can enter.
  fs::permissions(sockets, fs::perms::owner_all);
  std::ofstream(rc) << "startup_message off\n";
  Tmux tmux;
  tmux.Start("env SCREENDIR=" + sockets.string() + " screen -c " + rc.string());
  // Typing has to wait until screen is the pane's running command.
  ASSERT_TRUE(Poll([&] {
    return tmux.Run("display-message -p -t t '#{pane_current_command}'").find("screen") !=
           std::string::npos;
  }));
  // "Zeile eins" marks the shell's screen that has to return when pc ends. "Zeile zwei" is written
  // between smcup and rmcup: with altscreen left on, rmcup would switch back and take the line
  // away.
  tmux.Keys("-l " + Quote("clear; echo Zeile eins; " + PcRun(m, "screen", "pc-keyshow", "") +
                          "; tput smcup; echo Zeile zwei; tput rmcup"));
  tmux.Keys("Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Tasten:"); })) << m.ScreenDump();
  // Screen held a lone Esc until the next byte while it read the mouse.
  tmux.Keys("Escape");
  EXPECT_TRUE(Poll([&] { return RightTrim(m.Row(2)) == "Taste 011B"; }, 5)) << m.ScreenDump();
  tmux.Keys("C-q");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Zeile eins"); }))
      << m.ScreenDump() << tmux.Run("capture-pane -p -t t");
  EXPECT_FALSE(tmux.Shows("Tasten:"));
  // Its "altscreen" is off again: what the next program draws stays.
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Zeile zwei"); }));
  // Screen keeps its session in a process of its own, which can outlive the terminal; leaving the
  // shell ends it.
  tmux.Keys("-l exit");
  tmux.Keys("Enter");
}

// A file that cannot be opened reads as empty. That is why tests check that the first stty file
// has content before comparing the two.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(TerminalRestore, AKilledProgramsTerminalIsRepairedByTheNextPcCommand) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  Tmux tmux;
  fs::path before = m.dir() / "stty.before", after = m.dir() / "stty.after";
  std::string pc = (testing::BinDir() / "pc").string();
  // A plain sh: no job control and no line editor that would mend the
  // terminal behind our back.
  std::string script = "stty -g >" + before.string() + "; " +
                       PcRun(m, "xterm-256color", "pc-probe", "line Bereit;waitkey") + "; " + pc +
                       " state " + m.dir().string() + " >/dev/null; stty -g >" + after.string() +
                       "; echo Zurück; sleep 60";
  // The script saves the terminal settings, runs the program, then runs "pc state" only for its
  // effect on the terminal, and saves the settings again.
  tmux.Start("sh -c " + Quote(script));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  pid_t owner = m.state().terminal.owner;
  // Must hold before the kill: an id of 0 would signal the test's own process group.
  ASSERT_GT(owner, 0);
  // SIGKILL cannot be caught, so the program has no chance to restore the terminal itself.
  ASSERT_EQ(::kill(owner, SIGKILL), 0);
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Zurück"); }));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_FALSE(tmux.Shows("Bereit"));
  EXPECT_FALSE(ReadAll(before).empty());
  EXPECT_EQ(ReadAll(after), ReadAll(before));
  EXPECT_EQ(m.state().terminal.attached, 0);
}

TEST(TerminalHostKey, CtrlCaretEndsTheMachinesProgramsAndGivesTheTerminalBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  m.InstallProgram("C:\\KIND.EXE", "pc-probe");
  Tmux tmux;
  fs::path before = m.dir() / "stty.before", after = m.dir() / "stty.after";
  // A child that waits (it would end on a key, but Ctrl-^ is none), under a
  // parent that waits for the child.
  std::string script =
      "stty -g >" + before.string() + "; " +
      PcRun(m, "xterm-256color", "pc-probe", "line Bereit;exec C:\\KIND.EXE poll 600000;waitkey") +
      "; echo Ende $?; stty -g >" + after.string() + "; sleep 60";
  tmux.Start("sh -c " + Quote(script));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  tmux.Keys("C-^");
  // A shell reports death by a signal as 128 plus its number; SIGTERM is 15, so 143.
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Ende 143"); }));
  EXPECT_TRUE(tmux.Shows("pc: pc-probe ended by signal 15"));
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(ReadAll(after), ReadAll(before));
  EXPECT_EQ(m.state().terminal.attached, 0);
}

TEST(TerminalHostKey, TheTooSmallNoticeNamesIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(PcRun(m, "xterm-256color", "pc-probe", "line Bereit;waitkey"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  // The notice takes 74 columns and fits this width; at 60 columns the test above expects a
  // shorter one.
  tmux.Run("resize-window -t t -x 80 -y 20");
  EXPECT_TRUE(Poll([&] {
    return tmux.Shows("Terminal too small: make it 80 x 25 (now 80 x 20); Ctrl-^ ends the machine");
  }));
}

// Live (not ended) processes whose environment names `machine`: its programs.
std::vector<pid_t> ProgramsOf(const fs::path& machine) {
  const std::string mark = std::string("PC_MACHINE=") + machine.string();
  std::vector<pid_t> found;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::string name = e.path().filename().string();
    // Only the numeric entries of /proc are processes.
    if (name.empty() || name[0] < '0' || name[0] > '9') continue;
    std::string stat = ReadAll(e.path() / "stat");
    // The command name stands in parentheses and may itself contain one, so the last is the one
    // that counts: in "12 (a) b) S 1" the state S is two places after it. Z is a process that has
    // ended but is not yet reaped. One that vanishes during the scan reads as empty and is skipped
    // here.
    auto close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') continue;
    // The environment the process was started with; it reads as empty when access is denied, and
    // then nothing matches.
    std::string environ = ReadAll(e.path() / "environ");
    for (std::size_t at = 0; at < environ.size(); at = environ.find('\0', at) + 1) {
      // The closing zero byte is compared too, so a machine /tmp/m1 does not match /tmp/m10.
      if (environ.compare(at, mark.size() + 1, mark + '\0') == 0) found.push_back(std::stoi(name));
      // Without this, npos + 1 would wrap to 0 and the loop would start over on text with no final
      // zero byte.
      if (environ.find('\0', at) == std::string::npos) break;
    }
  }
  return found;
}

// kill -9 of pc itself: the programs it started cannot outlive it, and the
// next pc command on the terminal gives the terminal back.
TEST(TerminalRestore, AKilledPcTakesItsProgramsWithIt) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  std::string pc = (testing::BinDir() / "pc").string();
  for (bool boot : {false, true}) {
    SCOPED_TRACE(boot ? "pc boot" : "pc run");
    testing::TestMachine m;
    m.InstallProgram("C:\\KIND.EXE", "pc-probe");
    Tmux tmux;
    fs::path before = m.dir() / "stty.before", after = m.dir() / "stty.after",
             pid_file = m.dir() / "pc.pid";
    std::string start =
        boot ? "env TERM=xterm-256color " + pc + " boot " + m.dir().string()
             : PcRun(m, "xterm-256color", "pc-probe", "line Eltern;exec C:\\KIND.EXE waitkey");
    // The inner shell writes its own process id and then execs the command. Neither exec nor env
    // starts a new process, so the file holds the id of pc itself.
    std::string script = "stty -g >" + before.string() + "; sh -c " +
                         Quote("echo $$ >" + pid_file.string() + "; exec " + start) + "; " + pc +
                         " state " + m.dir().string() + " >/dev/null; stty -g >" + after.string() +
                         "; echo Zurück; sleep 60";
    tmux.Start("sh -c " + Quote(script));
    // Run starts parent and child from its script; after boot the child has to be typed at the
    // prompt, where the command processor is its parent.
    if (boot) {
      ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>"); })) << m.ScreenDump();
      tmux.Keys("-l " + Quote("C:\\KIND.EXE line Kind;waitkey"));
      tmux.Keys("Enter");
      ASSERT_TRUE(Poll([&] { return tmux.Shows("Kind"); })) << m.ScreenDump();
    }
    // The first program and its child run.
    ASSERT_TRUE(Poll([&] { return ProgramsOf(m.dir()).size() == 2; })) << m.ScreenDump();
    pid_t pc_pid = std::stoi(ReadAll(pid_file));
    ASSERT_EQ(::kill(pc_pid, SIGKILL), 0);
    // Polled, because the programs end on their own time after pc is gone.
    EXPECT_TRUE(Poll([&] { return ProgramsOf(m.dir()).empty(); }));
    ASSERT_TRUE(Poll([&] { return tmux.Shows("Zurück"); }));
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_FALSE(ReadAll(before).empty());
    EXPECT_EQ(ReadAll(after), ReadAll(before));
    EXPECT_EQ(m.state().terminal.attached, 0);
  }
}

// A machine on one terminal is refused at once on a second, which is told
// where it is; a machine whose holder is gone boots.
TEST(TerminalBoot, ASecondTerminalIsRefusedWhileTheFirstHasTheMachine) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  std::string pc = (testing::BinDir() / "pc").string();
  fs::path err = m.dir() / "boot.err";
  // The boots share one error file, and each start empties it, so after the second has been
  // refused it holds that message.
  std::string boot = "env TERM=xterm-256color " + pc + " boot " + m.dir().string() + " 2>" +
                     err.string() + "; echo Ende $?; sleep 60";
  Tmux first;
  first.Start("sh -c " + Quote(boot));
  ASSERT_TRUE(Poll([&] { return first.Shows("C:\\>"); })) << m.ScreenDump();
  std::string tty = m.state().terminal.tty;
  pid_t owner = m.state().terminal.owner;
  Tmux second;
  second.Start("sh -c " + Quote(boot));
  ASSERT_TRUE(Poll([&] { return second.Shows("Ende 2"); }));
  EXPECT_EQ(second.Format("#{alternate_on}"), "0");
  EXPECT_EQ(ReadAll(err), "pc: " + m.dir().string() + " is in use on " + tty + " by process " +
                              std::to_string(owner) + "; leave it there (exit, or Ctrl-^) first\n");
  // The first goes on.
  first.Keys("-l exit");
  first.Keys("Enter");
  EXPECT_TRUE(Poll([&] { return first.Shows("Ende 0"); }));

  // Makes a process id that belonged to a real process and is free again. The child leaves by
  // _exit so that it runs none of the test program's exit handlers, and it has to be reaped, since
  // a zombie still holds its id.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // Puts the machine into the state a holder leaves when it dies without letting go.
  m.state().terminal.attached = 1;
  m.state().terminal.owner = gone;
  Tmux third;
  third.Start("sh -c " + Quote(boot));
  ASSERT_TRUE(Poll([&] { return third.Shows("C:\\>"); })) << ReadAll(err);
  third.Keys("-l exit");
  third.Keys("Enter");
  EXPECT_TRUE(Poll([&] { return third.Shows("Ende 0"); }));
}

// `pc run` on a second terminal runs the program where the machine is shown
// (scripts do so beside a booted machine) and says so, so that a user there
// does not wait for a screen that never comes.
TEST(TerminalRun, ARunOnASecondTerminalSaysWhereTheMachineIsShown) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  std::string pc = (testing::BinDir() / "pc").string();
  Tmux first;
  first.Start("sh -c " +
              Quote("env TERM=xterm-256color " + pc + " boot " + m.dir().string() + "; sleep 60"));
  ASSERT_TRUE(Poll([&] { return first.Shows("C:\\>"); })) << m.ScreenDump();
  // Read while the first terminal holds the machine; the message to the second must name exactly
  // these.
  std::string tty = m.state().terminal.tty;
  pid_t owner = m.state().terminal.owner;
  fs::path err = m.dir() / "run.err";
  Tmux second;
  second.Start("sh -c " +
               Quote("env TERM=xterm-256color " + pc + " run " + m.dir().string() +
                     " -- pc-probe 'line x' 2>" + err.string() + "; echo Ende $?; sleep 60"));
  ASSERT_TRUE(Poll([&] { return second.Shows("Ende 0"); }));
  EXPECT_EQ(ReadAll(err), "pc: " + m.dir().string() + " is in use on " + tty + " by process " +
                              std::to_string(owner) +
                              "; pc-probe runs there, without this terminal\n");
  first.Keys("-l exit");
  first.Keys("Enter");
}

// `pc run M -- PROGRAM TAIL` in the pane, then "Ende" and its exit code.
std::string RunThenSayEnd(const testing::TestMachine& m, const std::string& program,
                          const std::string& tail) {
  return "sh -c " + Quote(PcRun(m, "xterm-256color", program, tail) + "; echo Ende $?; sleep 60");
}

TEST(TerminalHostKey, EndsAProgramThatNeverLooksAtTheKeyboard) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  m.InstallProgram("C:\\KIND.EXE", "pc-probe");
  Tmux tmux;
  // The child's output shows that exec has run; what follows is a loop that reads no keys, so
  // Ctrl-^ has to work without the program's help.
  tmux.Start(RunThenSayEnd(m, "pc-probe", "line Bereit;exec C:\\KIND.EXE line Kind;loop"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Kind"); })) << m.ScreenDump();
  tmux.Keys("C-^");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Ende 143"); })) << m.ScreenDump();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  // Checked without polling: once pc has returned, its programs must already be gone.
  EXPECT_TRUE(ProgramsOf(m.dir()).empty());
}

TEST(TerminalHostKey, EndsALoopingBatchFileAndALoopingType) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  // Neither ends by itself: the batch file starts itself again, and TYPE appends to the file it is
  // reading, so the end keeps moving away.
  for (const char* line : {"c:\\chain.bat", "type g.txt >> g.txt"}) {
    SCOPED_TRACE(line);
    testing::TestMachine m;
    m.WriteFile("C:\\CHAIN.BAT", "@echo off\r\nc:\\chain.bat\r\n");
    m.WriteFile("C:\\G.TXT", "Zeile\r\n");
    Tmux tmux;
    tmux.Start(RunThenSayEnd(m, "command", ""));
    ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>"); })) << m.ScreenDump();
    tmux.Keys(Quote(line) + " Enter");
    // Sent without waiting for the command to start, so the key may come at any point of its run.
    tmux.Keys("C-^");
    ASSERT_TRUE(Poll([&] { return tmux.Shows("Ende 143"); })) << m.ScreenDump();
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_TRUE(ProgramsOf(m.dir()).empty());
  }
}

TEST(TerminalHostKey, KeysTypedWhileAProgramIsBusyReachItInOrder) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  Tmux tmux;
  tmux.Start(RunThenSayEnd(m, "pc-probe", "line Bereit;burn 1500;readline;line Fertig;readline"));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Bereit"); })) << m.ScreenDump();
  // Typed while the program is busy. Left and Right cancel out, so xyz lands at the end; a lost or
  // misplaced arrow would put it elsewhere in the line.
  tmux.Keys("'abc' 'äöü' Left Right 'xyz' Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Fertig"); })) << m.ScreenDump();
  EXPECT_TRUE(tmux.Shows("[abcäöüxyz]")) << m.ScreenDump();
  // The script's second readline has no input, so the program must still be waiting here.
  EXPECT_FALSE(tmux.Shows("Ende")) << m.ScreenDump();
}

// Ctrl-C as DOS's console takes it: between batch lines and while TYPE
// writes, also when nothing reads keys.
TEST(TerminalCtrlC, AsksAtALoopingBatchFileAndEndsItWithY) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  m.WriteFile("C:\\CHAIN.BAT", "@echo off\r\nc:\\chain.bat\r\n");
  Tmux tmux;
  tmux.Start(RunThenSayEnd(m, "command", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>"); })) << m.ScreenDump();
  tmux.Keys("'c:\\chain.bat' Enter C-c");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Terminate batch job (Y/N)?"); })) << m.ScreenDump();
  EXPECT_TRUE(tmux.Shows("^C")) << m.ScreenDump();
  // x is no answer and leaves the question standing, n lets the batch file go on, and the next
  // Ctrl-C asks again.
  tmux.Keys("x n C-c");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("Terminate batch job (Y/N)? N"); })) << m.ScreenDump();
  // The text after y is typed ahead; seeing it behind the prompt proves that the batch file ended
  // and that the keys survived.
  tmux.Keys("y 'echo weiter' Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>echo weiter"); })) << m.ScreenDump();
  EXPECT_TRUE(tmux.Shows("Terminate batch job (Y/N)? Y")) << m.ScreenDump();
  tmux.Keys("exit Enter");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Ende 0"); }));
}

TEST(TerminalCtrlC, StopsACopyAndKeepsNoHalfCopiedFile) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  // A COPY from the console reads until Ctrl-Z: Ctrl-C stops it.
  Tmux tmux;
  tmux.Start(RunThenSayEnd(m, "command", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>"); })) << m.ScreenDump();
  tmux.Keys("'copy con k.txt' Enter 'abc' Enter C-c 'echo weiter' Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>echo weiter"); })) << m.ScreenDump();
  EXPECT_TRUE(tmux.Shows("^C")) << m.ScreenDump();
  // The line "abc" had already been entered, yet no file may remain from the broken copy.
  EXPECT_FALSE(m.Exists("C:\\K.TXT"));
  tmux.Keys("exit Enter");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Ende 0"); }));
}

TEST(TerminalCtrlC, StopsALoopingType) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testing::TestMachine m;
  m.WriteFile("C:\\G.TXT", "Zeile\r\n");
  Tmux tmux;
  tmux.Start(RunThenSayEnd(m, "command", ""));
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>"); })) << m.ScreenDump();
  tmux.Keys("'type g.txt >> g.txt' Enter C-c 'echo weiter' Enter");
  ASSERT_TRUE(Poll([&] { return tmux.Shows("C:\\>echo weiter"); })) << m.ScreenDump();
  EXPECT_TRUE(tmux.Shows("^C")) << m.ScreenDump();
  // The ^C mark belongs on the screen even though TYPE's output is redirected, so the file must
  // not contain it.
  EXPECT_EQ(m.ReadFile("C:\\G.TXT").find("^C"), std::string::npos);
  tmux.Keys("exit Enter");
  EXPECT_TRUE(Poll([&] { return tmux.Shows("Ende 0"); }));
}

}  // namespace
}  // namespace pc::terminal
