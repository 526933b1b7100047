// pc serve DIR: the machine in a web page. Its pc boot (or pc run) runs on
// a pseudo-terminal of pc serve, whose output goes to every viewer's page
// and whose input is what typing viewers type.
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "tools/pc/command.h"
#include "tools/pc/serve/server.h"

namespace pc_tool {

namespace {

std::filesystem::path OwnPath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))) : "";
}

}  // namespace

int Serve(const Args& a) {
  if (a.empty()) return Usage("serve", "pc serve needs a directory");
  pc_serve::ServeOptions o;
  std::size_t i = 1;
  for (; i < a.size() && a[i] != "--"; ++i) {
    if (a[i] == "--view-only") {
      o.view_only = true;
    } else if (a[i] == "--listen" && i + 1 < a.size()) {
      o.listen = a[++i];
    } else {
      return Usage("serve",
                   a[i] == "--listen" ? "--listen needs ADDRESS:PORT" : "unknown option " + a[i]);
    }
  }
  if (i < a.size() && i + 1 >= a.size()) return Usage("serve", "-- needs a PROGRAM");
  {
    auto m = OpenMachine(a[0]);
    if (!m) return kUsageError;
    std::string tty;
    if (std::string in_use = InUse(a[0], *m, tty); !in_use.empty())
      return Fail(in_use + "; leave it there (exit, or Ctrl-^) first");
  }
  std::filesystem::path self = OwnPath();
  if (self.empty()) return Fail("cannot find pc's own program file");
  o.web_dir = self.parent_path() / PC_WEB_FROM_BINDIR;
  std::error_code ec;
  o.name = std::filesystem::weakly_canonical(a[0], ec).filename().string();
  if (o.name.empty()) o.name = a[0];
  // The machine runs as `pc boot` or `pc run` would on a terminal.
  o.argv = {self.string(), i < a.size() ? "run" : "boot", a[0]};
  if (i < a.size()) o.argv.insert(o.argv.end(), a.begin() + static_cast<long>(i), a.end());
  WarnOfPrinter(a[0]);
  return pc_serve::Serve(o);
}

}  // namespace pc_tool
