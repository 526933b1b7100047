// pc: make a machine, run programs in it, type keys, read its screen.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pc/terminal/terminal.h"
#include "tools/pc/command.h"

namespace pc_tool {

namespace {

// One row of the command table. Everything after the command name reaches run as Args, and what
// run returns becomes the exit status of pc.
struct Command {
  const char* name;
  const char* synopsis;
  const char* help;
  int (*run)(const Args&);
};

// Fields stand in the order of Command. Rows are listed by PrintHelp in this order, so the order
// here is the order users see. A synopsis or help text goes through a %s as it is: it brings its
// own line breaks, and help ends in a newline because the key and exit status texts may follow
// directly.
constexpr Command kCommands[] = {
    {"new",
     "pc new DIR [--drive L=HOSTDIR[,OPTIONS]]... [--adapter CODE] [--no-mouse] [--cpu CLASS]\n"
     "           [--env NAME=VALUE]... [--clock TIME] [--timescale F] [--dos X.Y]\n"
     "           [--no-autoexec] [--force]",
     R"(Makes a machine in DIR: drive C: is DIR/c with C:\COMMAND.COM, C:\AUTOEXEC.BAT,
C:\TEMP and C:\DOS; VGA colour, a mouse driver, the current drive C:.
  --drive L=HOSTDIR[,total=BYTES][,free=BYTES][,readonly][,notready]
                      drive L on a host directory (once for each drive)
  --adapter CODE      display-combination code, hex: 01 MDA, 02 CGA, 04 EGA, 08 VGA
  --no-mouse          no mouse driver
  --cpu CLASS         processor class, 0 (8086) to 9 (Pentium)
  --env NAME=VALUE    a variable of the DOS environment (once for each)
  --clock TIME        HH:MM:SS for a frozen clock, 'offset SECONDS' for a shifted one
  --timescale F       delays last F times their real time
  --dos X.Y           the DOS version programs are told
  --no-autoexec       no C:\AUTOEXEC.BAT
  --force             make DIR anew when it holds a machine already (the files
                      of its drives stay); without it such a DIR is refused
)",
     New},
    {"run",
     "pc run DIR [--keys KEYS] [--cwd DOSPATH] [--env NAME=VALUE] [--unset NAME]\n"
     "           [--timeout SECONDS] [--colours DEPTH] -- PROGRAM [ARGS...]",
     R"(Runs PROGRAM in the machine and ends with its exit code. PROGRAM is a DOS path
(C:\TOOLS\X.EXE, or C:\TOOLS\X trying .COM, .EXE, .BAT), a host path (./x), or
a name found as the command processor finds it (the current directory, then
PATH; .COM, .EXE, .BAT; any case), else one of the built programs (any case). On a terminal, Ctrl-^ ends the machine's
programs and gives the terminal back.
  --keys KEYS         keys typed one at a time, each when the program took the last
  --cwd DOSPATH       drive and directory made current first
  --env NAME=VALUE    set in the program's DOS environment
  --unset NAME        removed from it
  --timeout SECONDS   end the program after SECONDS (exit 124)
  --colours DEPTH     how a terminal gets VGA's colours: ansi (its own 16), 256
                      (indices near VGA's), truecolor (24-bit) or auto (as it
                      says of itself); without it machine.ini's "colours"
)",
     Run},
    {"keys", "pc keys DIR KEYS [--timeout SECONDS]",
     R"(Types KEYS into the machine's keyboard buffer, as many as it holds (31) at
once, the rest as a program takes them; they stay there for the next program.
  --timeout SECONDS   give up when a step waited SECONDS (10 without it) for a
                      program to take keys or show a text; exit 2
)",
     Keys},
    {"mouse", "pc mouse DIR X Y [BUTTONS]",
     "Puts the mouse pointer on column X, row Y (from 1) with BUTTONS held\n"
     "(1 left, 2 right, 4 middle).\n",
     Mouse},
    {"screen", "pc screen DIR [--attr] [--segment B000|B800]",
     "The screen as text (UTF-8); --attr adds the attributes, two hex digits a cell;\n"
     "--segment reads that video memory instead of the visible one.\n",
     Screen},
    {"state", "pc state DIR",
     "Current drive and directories, cursor, rows, font, keys waiting, mouse, tones.\n", State},
    {"boot", "pc boot DIR [--colours DEPTH]",
     "The machine's COMSPEC, interactive on this terminal, until EXIT. Ctrl-^ ends\n"
     "the machine's programs and gives the terminal back. A machine shown on another\n"
     "terminal already is refused (exit 2). --colours as for run.\n",
     Boot},
    {"shot", "pc shot DIR FILE.png [--no-pointer]",
     "A picture of the screen in the machine's font and colours, with the mouse\n"
     "pointer where a terminal shows it (not with --no-pointer).\n",
     Shot},
    {"record", "pc record DIR FILE.cast [--seconds S]",
     "Records the machine's screen as it changes, in asciicast v2 with the machine's\n"
     "colours, until interrupted (Ctrl-C, SIGTERM) or after S seconds.\n",
     Record},
    {"serve", "pc serve DIR [--listen ADDRESS:PORT] [--view-only] [-- PROGRAM [ARGS...]]",
     R"(Serves the machine as a web page: pc boot (or pc run with PROGRAM) on a
terminal of pc serve, shown to every browser that opens one of the URLs it
prints. "use:" types and clicks into the machine, "watch:" only shows it;
each URL holds a random token, without which every request is refused.
Ctrl-^ on the page ends the machine's programs; pc serve then ends too, with
the exit code pc boot or pc run gives.
  --listen ADDRESS:PORT  where to listen (127.0.0.1 and a free port without it;
                         [::1]:8080 for IPv6)
  --view-only            nobody types: only the "watch:" URL is printed
)",
     Serve},
};

// Shown in the general help and after the help of run and keys. Both commands hand KEYS to
// pc::keys::Parse, so a change of that syntax has to be repeated here.
const char* kKeys =
    R"(Keys: plain characters (UTF-8; umlauts as on a German keyboard), {Enter} {Esc}
{Tab} {Backspace} {Up} {Down} {Left} {Right} {PgUp} {PgDn} {Home} {End} {Ins}
{Del} {F1}..{F12}, with Shift-, Ctrl-, Alt- ({Alt-X}), {Wait MS}, {WaitText TEXT},
{Mouse X Y BUTTONS}, {{} for a brace.
)";

// Shown in the general help and after the help of run, boot and serve. As an example of 128+N,
// SIGTERM is signal 15, which gives the 143 named here.
const char* kExitStatus = R"(Exit status: 0 done; run, boot and serve end with the program's own
code; 2 a usage error or what was asked could not be done; 124 run's --timeout
ran out; 127 no such program; 128+N the program ended by signal N (143 after
Ctrl-^).
)";

// Matches the whole name, case included. The pointer leads into the static table, so it stays
// valid and nobody frees it; null means no such command, which both callers test for.
const Command* Find(std::string_view name) {
  for (const Command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// The caller picks the stream: stdout when help was asked for, stderr when it follows a mistake,
// so that piped output stays free of it.
void PrintHelp(FILE* to) {
  std::fputs("usage:\n", to);
  for (const Command& c : kCommands) std::fprintf(to, "  %s\n", c.synopsis);
  std::fputs("  pc --version\n", to);
  std::fputs("`pc COMMAND --help` tells more of one command, `man pc` all of it.\n", to);
  std::fputs(kKeys, to);
  std::fputs(kExitStatus, to);
}

// --help or -h among the command's own options (before `--`).
bool AsksForHelp(const Args& args) {
  for (const std::string& a : args) {
    // What follows belongs to the program: in `pc run DIR -- X.EXE --help` the last word goes to
    // X.EXE.
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

}  // namespace

// Reports a wrong call and returns the exit status for it, so that a command can end with `return
// Usage(...)`. The command is given by its name in kCommands; with a name not found there only the
// problem is printed.
int Usage(std::string_view command, const std::string& problem) {
  std::fprintf(stderr, "pc: %s\n", problem.c_str());
  if (const Command* c = Find(command)) {
    std::fprintf(stderr, "usage: %s\n", c->synopsis);
    std::fprintf(stderr, "`pc %s --help` tells more.\n", c->name);
  }
  return kUsageError;
}

// Reports something that went wrong although the call was well formed, without the usage lines.
// The code is returned unchanged, which lets Finish pass on the exit code of a run.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "pc: %s\n", message.c_str());
  return code;
}

// Opens the machine for a command and prints the reason when that fails, so a caller that gets
// null just returns kUsageError without a message of its own. The caller owns the machine, and
// references taken from state() must not outlive it.
std::unique_ptr<pc::Machine> OpenMachine(const std::string& dir) {
  std::string error;
  auto m = pc::Machine::Open(dir, error);
  if (!m)
    Fail(error);
  else
    pc::terminal::RepairIfAbandoned(m->state());
  return m;
}

// Empty when no process holds the machine's terminal, else a phrase that callers extend into their
// own message. Holder fills in tty, which WarnOfOtherTerminal then compares with its own terminal.
std::string InUse(const std::string& dir, pc::Machine& machine, std::string& tty) {
  pid_t holder = pc::terminal::Holder(machine.state(), tty);
  if (!holder) return {};
  return dir + " is in use on " + tty + " by process " + std::to_string(holder);
}

// Accepts the text only if strtod used all of it: "2.5" passes, "10s" stops at the s and fails.
// The range is left to the caller, and out is overwritten even on failure.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The test for empty text is needed because strtod stops at once on "", where *end is the
  // terminator too.
  return !s.empty() && *end == '\0';
}

}  // namespace pc_tool

int main(int argc, char** argv) {
  using namespace pc_tool;
  // A call without a command is a mistake, so the help goes to stderr and the status is an error;
  // `pc help` prints the same text to stdout and returns 0.
  if (argc < 2) {
    PrintHelp(stderr);
    return kUsageError;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(stdout);
    return 0;
  }
  // Debian's Free Pascal also installs a `pc`: this tells which one runs.
  if (name == "--version") {
    std::printf("pc (velk-tools) %s\nThe virtual PC of the VELK-Menu companion tools.\n",
                VELK_VERSION);
    return 0;
  }
  const Command* command = Find(name);
  if (!command) {
    std::fprintf(stderr, "pc: unknown command %s\n", name.c_str());
    PrintHelp(stderr);
    return kUsageError;
  }
  // Skips the program and command names, so a[0] in a command is its first own argument: `pc run
  // DIR -- X` gives DIR, --, X.
  Args args(argv + 2, argv + argc);
  // Tested before the command runs, so `pc new DIR --help` explains the command and makes no
  // machine.
  if (AsksForHelp(args)) {
    std::printf("usage: %s\n\n%s", command->synopsis, command->help);
    if (name == "run" || name == "keys") std::fputs(kKeys, stdout);
    if (name == "run" || name == "boot" || name == "serve") std::fputs(kExitStatus, stdout);
    return 0;
  }
  return command->run(args);
}
