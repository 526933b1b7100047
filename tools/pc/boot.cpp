// pc boot DIR: the machine's command processor, interactive on this terminal.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/machine/machine.h"
#include "pc/terminal/terminal.h"
#include "pc/testing/harness.h"
#include "tools/pc/command.h"

namespace pc_tool {

int Boot(const Args& a) {
  if (a.size() == 3 && a[1] == "--colours") {
    if (!SetTerminalColours(a[2]))
      return Usage("boot", "--colours takes ansi, 256, truecolor or auto");
  } else if (a.size() != 1) {
    return Usage("boot", "pc boot needs a directory");
  }
  if (!::isatty(STDOUT_FILENO) || !::isatty(STDIN_FILENO))
    return Fail("pc boot needs a terminal (pc run works without one)");
  if (std::string why = pc::terminal::Refusal(); !why.empty())
    return Fail(why + "; pc boot needs one that can (pc run works without)");
  std::string error;
  std::string comspec;
  {
    auto m = pc::Machine::Open(a[0], error);
    if (!m) return Fail(error);
    // A second terminal would only get a blank screen: the machine draws
    // on the one it has.
    std::string tty;
    if (std::string in_use = InUse(a[0], *m, tty); !in_use.empty())
      return Fail(in_use + "; leave it there (exit, or Ctrl-^) first");
    for (const auto& [name, value] : m->config().environment)
      if (pc::cp437::EqualsIgnoreCase(name, "COMSPEC")) comspec = value;
  }
  if (comspec.empty()) return Fail("the machine in " + a[0] + " has no COMSPEC in its environment");
  pc::harness::RunRequest r;
  r.machine_dir = a[0];
  r.program = pc::cp437::ToUtf8Text(comspec);
  WarnOfPrinter(a[0]);
  auto out = pc::harness::Run(r);
  // A command processor that was killed leaves the terminal to us.
  if (auto m = pc::Machine::Open(a[0], error)) pc::terminal::RepairIfAbandoned(m->state());
  return Finish(r, out);
}

}  // namespace pc_tool
