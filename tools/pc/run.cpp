// pc run, pc keys, pc mouse: programs and input from outside the machine.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pc/bios/keys.h"
#include "pc/bios/mouse.h"
#include "pc/dos/printer_spool.h"
#include "pc/machine/config.h"
#include "pc/testing/harness.h"
#include "tools/pc/command.h"

namespace pc_tool {

namespace {
// A program of a machine another terminal shows draws there and reads no
// keys here (scripts run so beside a booted machine): say so, or a user
// here waits for a screen that never comes.
void WarnOfOtherTerminal(const std::string& dir, const std::string& program) {
  // Stays silent when stdout is no terminal, since then nobody waits for a screen here.
  char here[64] = {};
  if (!::isatty(STDOUT_FILENO) || ::ttyname_r(STDOUT_FILENO, here, sizeof here) != 0) return;
  std::string error, tty;
  // Opened directly and not through OpenMachine, which would print an error; this check only adds
  // a warning.
  auto m = pc::Machine::Open(dir, error);
  if (!m) return;
  // Has to come before the comparison, as this call fills in tty.
  std::string in_use = InUse(dir, *m, tty);
  if (!in_use.empty() && tty != here)
    std::fprintf(stderr, "pc: %s; %s runs there, without this terminal\n", in_use.c_str(),
                 program.c_str());
}
}  // namespace

// Hands the depth on through the environment of this process, replacing a value set by the user.
// False means the depth was not understood or could not be set.
bool SetTerminalColours(const std::string& depth) {
  if (!pc::ParseTerminalColours(depth)) return false;
  return ::setenv("PC_COLOURS", depth.c_str(), 1) == 0;
}

// Collects the options up to "--" into a RunRequest, prints warnings that do not stop the run, and
// lets Finish turn the outcome into the exit status.
int Run(const Args& a) {
  if (a.empty()) return Usage("run", "pc run needs a directory");
  pc::harness::RunRequest r;
  r.machine_dir = a[0];
  std::size_t i = 1;
  for (; i < a.size() && a[i] != "--"; ++i) {
    const std::string& opt = a[i];
    // Each option of run takes a value, so one check serves them all, unknown ones included.
    if (i + 1 >= a.size()) return Usage("run", opt + " needs a value");
    const std::string& v = a[++i];
    if (opt == "--keys") {
      std::string error;
      auto steps = pc::keys::Parse(v, error);
      if (!steps) return Fail(error);
      // Appended, so several --keys are typed one after the other.
      r.keys.insert(r.keys.end(), steps->begin(), steps->end());
    } else if (opt == "--cwd") {
      r.cwd = v;
    } else if (opt == "--env") {
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return Usage("run", "--env takes NAME=VALUE");
      r.set_env.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (opt == "--unset") {
      r.unset_env.push_back(v);
    } else if (opt == "--colours") {
      if (!SetTerminalColours(v))
        return Usage("run", "--colours takes ansi, 256, truecolor or auto");
    } else if (opt == "--timeout") {
      if (!ParseNumber(v, r.timeout_seconds) || r.timeout_seconds < 0)
        return Usage("run", "--timeout takes seconds");
    } else {
      return Usage("run", "unknown option " + opt);
    }
  }
  // Covers a missing "--" as well as nothing after it. In DIR --cwd C:\X -- PROG A, i is 3, the
  // program is a[4] and the arguments start at a[5].
  if (i + 1 >= a.size()) return Usage("run", "pc run needs -- PROGRAM");
  r.program = a[i + 1];
  r.args.assign(a.begin() + static_cast<long>(i) + 2, a.end());
  WarnOfPrinter(r.machine_dir.string());
  WarnOfOtherTerminal(r.machine_dir.string(), r.program);
  return Finish(r, pc::harness::Run(r));
}

// Says beforehand why the configured printer command will not be used. Without such a command, or
// when the machine cannot be opened, it prints nothing and the caller goes on.
void WarnOfPrinter(const std::string& dir) {
  std::string error;
  auto m = pc::Machine::Open(dir, error);
  if (!m || m->config().printer_command.empty()) return;
  std::string refusal = pc::dos::printer::Refusal(*m);
  if (!refusal.empty()) std::fprintf(stderr, "pc: no printer command: %s\n", refusal.c_str());
}

// Prints at most one line on how the run ended and returns its exit code. The order decides: an
// error hides the rest, and a timeout is named rather than the signal that may have ended the
// program.
int Finish(const pc::harness::RunRequest& r, const pc::harness::RunOutcome& out) {
  if (!out.error.empty()) return Fail(out.error, out.exit_code);
  if (out.timed_out)
    std::fprintf(stderr, "pc: %s timed out after %g s\n", r.program.c_str(), r.timeout_seconds);
  else if (out.signal)
    std::fprintf(stderr, "pc: %s ended by signal %d (%s)\n", r.program.c_str(), out.signal,
                 strsignal(out.signal));
  else if (out.keys_left > 0)
    std::fprintf(stderr, "pc: %s ended with %d key steps not taken\n", r.program.c_str(),
                 out.keys_left);
  return out.exit_code;
}

int Keys(const Args& a) {
  std::vector<std::string> words;
  double timeout = 10;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != "--timeout") {
      words.push_back(a[i]);
    } else if (i + 1 >= a.size() || !ParseNumber(a[++i], timeout) || !(timeout >= 0)) {
      return Usage("keys", "--timeout takes seconds");
    }
  }
  if (words.size() != 2) return Usage("keys", "pc keys needs a directory and keys");
  std::string error;
  auto steps = pc::keys::Parse(words[1], error);
  if (!steps) return Fail(error);
  // Only checks that the machine opens, with the message and repair of OpenMachine. It is closed
  // again at the end of this condition, and FeedKeys gets the directory.
  if (!OpenMachine(words[0])) return kUsageError;
  int left = pc::harness::FeedKeys(words[0], *steps, timeout, error);
  // FeedKeys returns the number of steps it could not type, so 0 is success.
  if (left) return Fail(error + "; " + std::to_string(left) + " key steps not typed");
  return 0;
}

int Mouse(const Args& a) {
  if (a.size() != 3 && a.size() != 4) return Usage("mouse", "pc mouse needs a directory, X and Y");
  auto m = OpenMachine(a[0]);
  if (!m) return kUsageError;
  int x = std::atoi(a[1].c_str()), y = std::atoi(a[2].c_str());
  int b = a.size() == 4 ? std::atoi(a[3].c_str()) : 0;
  // atoi gives 0 for text that is no number, which the lower bounds of X and Y refuse.
  if (x < 1 || x > 80 || y < 1 || y > 50 || b < 0 || b > 7)
    return Usage("mouse", "mouse X 1-80, Y 1-50, BUTTONS 0-7");
  // Cells from 1 become positions in steps of 8 from 0: column 80 is stored as 632.
  pc::bios::SetMouse(m->state(), (x - 1) * 8, (y - 1) * 8, static_cast<uint16_t>(b));
  return 0;
}

}  // namespace pc_tool
