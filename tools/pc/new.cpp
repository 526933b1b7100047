// pc new DIR [OPTIONS]: a machine ready like a PC after DOS set-up.
#include <cstdlib>
#include <optional>
#include <string>

#include "pc/machine/setup.h"
#include "tools/pc/command.h"

namespace pc_tool {

// Reads DIR first and the options after it into NewMachineOptions, then leaves the making to
// pc::CreateMachine. A wrong option returns before that call, so nothing has been made by then.
int New(const Args& a) {
  if (a.empty()) return Usage("new", "pc new needs a directory");
  pc::NewMachineOptions o;
  o.autoexec = true;
  const std::string& dir = a[0];
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& opt = a[i];
    // The three options without a value are handled first and skip the rest of the loop, since the
    // code below takes the next argument as a value.
    if (opt == "--no-mouse") {
      o.mouse = false;
      continue;
    }
    if (opt == "--no-autoexec") {
      o.autoexec = false;
      continue;
    }
    if (opt == "--force") {
      o.replace = true;
      continue;
    }
    if (opt.rfind("--", 0) != 0) return Usage("new", "unknown option " + opt);
    if (i + 1 >= a.size()) return Usage("new", opt + " needs a value");
    const std::string& v = a[++i];
    if (opt == "--drive") {
      o.drives.push_back(v);
    } else if (opt == "--adapter") {
      char* end = nullptr;
      unsigned long code = std::strtoul(v.c_str(), &end, 16);
      // *end catches trailing characters and the limit keeps the cast from cutting bits off: "08"
      // gives 8, "1FF" is refused.
      if (v.empty() || *end || code > 0xFF)
        return Usage("new", "--adapter takes a hex code such as 08");
      o.adapter = static_cast<uint8_t>(code);
    } else if (opt == "--cpu") {
      char* end = nullptr;
      unsigned long c = std::strtoul(v.c_str(), &end, 10);
      if (v.empty() || *end || c > 9) return Usage("new", "--cpu takes a class from 0 to 9");
      o.cpu_class = static_cast<uint8_t>(c);
    } else if (opt == "--env") {
      auto eq = v.find('=');
      // Splits at the first '=', so A=B=C sets A to B=C. An empty name is refused, an empty value
      // is allowed.
      if (eq == std::string::npos || eq == 0) return Usage("new", "--env takes NAME=VALUE");
      o.environment.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (opt == "--clock") {
      // Kept as text and not checked here, like the drive and DOS version values.
      o.clock = v;
    } else if (opt == "--timescale") {
      double f = 0;
      if (!ParseNumber(v, f) || f <= 0) return Usage("new", "--timescale takes a number above 0");
      o.time_scale = f;
    } else if (opt == "--dos") {
      o.dos_version = v;
    } else {
      return Usage("new", "unknown option " + opt);
    }
  }
  // Catches a call such as `pc new --force`, where the option stands in the place of the directory
  // and would otherwise become its name.
  if (dir.rfind("--", 0) == 0) return Usage("new", "pc new needs a directory before " + dir);
  std::string error;
  if (!pc::CreateMachine(dir, o, error)) return Fail(error);
  return 0;
}

}  // namespace pc_tool
