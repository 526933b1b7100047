// pc boot DIR: the machine's command processor, interactive on this terminal.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "pc/harness.h"
#include "pc/machine.h"
#include "pc/terminal.h"

namespace pc_tool {

int Boot(const std::vector<std::string>& a) {
  if (a.size() != 1) {
    std::fputs("pc: pc boot needs a directory\n", stderr);
    return 2;
  }
  if (!::isatty(STDOUT_FILENO) || !::isatty(STDIN_FILENO)) {
    std::fputs("pc: pc boot needs a terminal (pc run works without one)\n", stderr);
    return 2;
  }
  if (std::string why = pc::terminal::Refusal(); !why.empty()) {
    std::fprintf(stderr, "pc: %s; pc boot needs one that can (pc run works without)\n",
                 why.c_str());
    return 2;
  }
  std::string error;
  std::string comspec;
  {
    auto m = pc::Machine::Open(a[0], error);
    if (!m) {
      std::fprintf(stderr, "pc: %s\n", error.c_str());
      return 2;
    }
    for (const auto& [name, value] : m->config().environment)
      if (pc::cp437::EqualsIgnoreCase(name, "COMSPEC")) comspec = value;
  }
  if (comspec.empty()) {
    std::fprintf(stderr, "pc: the machine in %s has no COMSPEC in its environment\n", a[0].c_str());
    return 2;
  }
  pc::harness::RunRequest r;
  r.machine_dir = a[0];
  r.program = pc::cp437::ToUtf8Text(comspec);
  auto out = pc::harness::Run(r);
  // A command processor that was killed leaves the terminal to us.
  if (auto m = pc::Machine::Open(a[0], error)) pc::terminal::RepairIfAbandoned(m->state());
  if (!out.error.empty()) {
    std::fprintf(stderr, "pc: %s\n", out.error.c_str());
    return 2;
  }
  return out.exit_code;
}

}  // namespace pc_tool
