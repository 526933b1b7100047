// pc: make a machine, run programs in it, type keys, read its screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "pc/bios_keyboard.h"
#include "pc/bios_mouse.h"
#include "pc/cp437.h"
#include "pc/harness.h"
#include "pc/keys.h"
#include "pc/machine.h"
#include "pc/machine_setup.h"
#include "pc/screen_text.h"
#include "pc/terminal.h"

namespace pc_tool {
int Boot(const std::vector<std::string>& args);  // boot.cpp
int Shot(const std::vector<std::string>& args);  // shot.cpp
}  // namespace pc_tool

namespace {

const char* kUsage = R"(usage:
  pc new DIR [--drive L=HOSTDIR[,total=BYTES][,free=BYTES][,readonly][,notready]]...
             [--adapter CODE] [--no-mouse] [--cpu CLASS] [--env NAME=VALUE]...
             [--clock HH:MM:SS | --clock 'offset SECONDS'] [--timescale F] [--dos X.Y]
  pc run DIR [--keys KEYS] [--cwd DOSPATH] [--env NAME=VALUE] [--unset NAME]
             [--timeout SECONDS] -- PROGRAM [ARGS...]
  pc keys DIR KEYS
  pc mouse DIR X Y [BUTTONS]
  pc screen DIR [--attr] [--segment B000|B800]
  pc state DIR
  pc boot DIR                  the machine's COMSPEC, interactive on this terminal
  pc shot DIR FILE.png         the screen as a picture, in the machine's font
Keys: plain characters, {Enter} {Esc} {Tab} {Backspace} {Up} {Down} {Left} {Right}
{PgUp} {PgDn} {Home} {End} {Ins} {Del} {F1}..{F12}, with Shift-, Ctrl-, Alt-
({Alt-X}), {Wait MS}, {WaitText TEXT}, {Mouse X Y BUTTONS}, {{} for a brace.
)";

int Usage(const std::string& problem = {}) {
  if (!problem.empty()) std::fprintf(stderr, "pc: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 2;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "pc: %s\n", message.c_str());
  return 2;
}

bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

int New(std::vector<std::string> a) {
  if (a.empty()) return Usage("pc new needs a directory");
  pc::NewMachineOptions o;
  std::string dir = a[0];
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string& opt = a[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= a.size()) return std::nullopt;
      return a[++i];
    };
    if (opt == "--no-mouse") {
      o.mouse = false;
      continue;
    }
    auto v = value();
    if (!v) return Usage(opt + " needs a value");
    if (opt == "--drive") {
      o.drives.push_back(*v);
    } else if (opt == "--adapter") {
      char* end = nullptr;
      unsigned long code = std::strtoul(v->c_str(), &end, 16);
      if (*end || code > 0xFF) return Usage("--adapter takes a hex code such as 08");
      o.adapter = static_cast<uint8_t>(code);
    } else if (opt == "--cpu") {
      char* end = nullptr;
      unsigned long c = std::strtoul(v->c_str(), &end, 10);
      if (*end || c > 9) return Usage("--cpu takes a class from 0 to 9");
      o.cpu_class = static_cast<uint8_t>(c);
    } else if (opt == "--env") {
      auto eq = v->find('=');
      if (eq == std::string::npos || eq == 0) return Usage("--env takes NAME=VALUE");
      o.environment.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (opt == "--clock") {
      o.clock = *v;
    } else if (opt == "--timescale") {
      double f = 0;
      if (!ParseNumber(*v, f) || f <= 0) return Usage("--timescale takes a number above 0");
      o.time_scale = f;
    } else if (opt == "--dos") {
      o.dos_version = *v;
    } else {
      return Usage("unknown option " + opt);
    }
  }
  std::string error;
  if (!pc::CreateMachine(dir, o, error)) return Fail(error);
  return 0;
}

int Run(std::vector<std::string> a) {
  if (a.empty()) return Usage("pc run needs a directory");
  pc::harness::RunRequest r;
  r.machine_dir = a[0];
  std::size_t i = 1;
  for (; i < a.size() && a[i] != "--"; ++i) {
    const std::string& opt = a[i];
    if (i + 1 >= a.size()) return Usage(opt + " needs a value");
    const std::string& v = a[++i];
    if (opt == "--keys") {
      std::string error;
      auto steps = pc::keys::Parse(v, error);
      if (!steps) return Fail(error);
      r.keys.insert(r.keys.end(), steps->begin(), steps->end());
    } else if (opt == "--cwd") {
      r.cwd = v;
    } else if (opt == "--env") {
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return Usage("--env takes NAME=VALUE");
      r.set_env.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (opt == "--unset") {
      r.unset_env.push_back(v);
    } else if (opt == "--timeout") {
      if (!ParseNumber(v, r.timeout_seconds) || r.timeout_seconds < 0)
        return Usage("--timeout takes seconds");
    } else {
      return Usage("unknown option " + opt);
    }
  }
  if (i + 1 >= a.size()) return Usage("pc run needs -- PROGRAM");
  r.program = a[i + 1];
  r.args.assign(a.begin() + static_cast<long>(i) + 2, a.end());
  auto out = pc::harness::Run(r);
  if (!out.error.empty()) return Fail(out.error);
  if (out.timed_out)
    std::fprintf(stderr, "pc: %s timed out after %g s\n", r.program.c_str(), r.timeout_seconds);
  else if (out.keys_left > 0)
    std::fprintf(stderr, "pc: %s ended with %d key steps not taken\n", r.program.c_str(), out.keys_left);
  return out.exit_code;
}

std::unique_ptr<pc::Machine> OpenMachine(const std::string& dir) {
  std::string error;
  auto m = pc::Machine::Open(dir, error);
  if (!m) Fail(error);
  else pc::terminal::RepairIfAbandoned(m->state());
  return m;
}

int Keys(std::vector<std::string> a) {
  if (a.size() != 2) return Usage("pc keys needs a directory and keys");
  std::string error;
  auto steps = pc::keys::Parse(a[1], error);
  if (!steps) return Fail(error);
  if (!OpenMachine(a[0])) return 2;
  int left = pc::harness::FeedKeys(a[0], *steps, 10.0, error);
  if (left) return Fail(error + " (" + std::to_string(left) + " key steps not typed)");
  return 0;
}

int Mouse(std::vector<std::string> a) {
  if (a.size() != 3 && a.size() != 4) return Usage("pc mouse needs a directory, X and Y");
  auto m = OpenMachine(a[0]);
  if (!m) return 2;
  int x = std::atoi(a[1].c_str()), y = std::atoi(a[2].c_str());
  int b = a.size() == 4 ? std::atoi(a[3].c_str()) : 0;
  if (x < 1 || x > 80 || y < 1 || y > 50 || b < 0 || b > 7) return Usage("mouse X 1-80, Y 1-50, BUTTONS 0-7");
  pc::bios::SetMouse(m->state(), (x - 1) * 8, (y - 1) * 8, static_cast<uint16_t>(b));
  return 0;
}

int Screen(std::vector<std::string> a) {
  if (a.empty()) return Usage("pc screen needs a directory");
  bool attrs = false;
  std::optional<uint16_t> segment;
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--attr") {
      attrs = true;
    } else if (a[i] == "--segment" && i + 1 < a.size()) {
      std::string s = a[++i];
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (s == "B000") segment = 0xB000;
      else if (s == "B800") segment = 0xB800;
      else return Usage("--segment is B000 or B800");
    } else {
      return Usage("unknown option " + a[i]);
    }
  }
  auto m = OpenMachine(a[0]);
  if (!m) return 2;
  const pc::MachineState& s = m->state();
  auto memory = pc::SegmentOf(s, segment.value_or(pc::VisibleSegmentOf(s)));
  for (const auto& row : pc::ScreenRows(memory, s.bios.rows)) std::cout << row << "\n";
  if (attrs)
    for (const auto& row : pc::AttributeRows(memory, s.bios.rows)) std::cout << row << "\n";
  return 0;
}

int StateCommand(std::vector<std::string> a) {
  if (a.size() != 1) return Usage("pc state needs a directory");
  auto m = OpenMachine(a[0]);
  if (!m) return 2;
  const pc::MachineState& s = m->state();
  const pc::BiosState& b = s.bios;
  std::printf("drive: %c\n", 'A' + s.dos.current_drive);
  for (int d = 0; d < pc::kDriveCount; ++d)
    if (m->config().drives[static_cast<std::size_t>(d)])
      std::printf("cwd.%c: %c:%s\n", 'A' + d, 'A' + d,
                  pc::cp437::ToUtf8Text(s.dos.cwd[d]).c_str());
  std::printf("cursor: %d %d\n", b.cursor_x + 1, b.cursor_y + 1);
  std::printf("cursor.shape: %d %d %s\n", b.cursor_start & 0x1F, b.cursor_end,
              (b.cursor_start & 0x20) ? "hidden" : "shown");
  std::printf("rows: %d\n", b.rows);
  std::printf("blink: %s\n", b.blink ? "on" : "off");
  std::printf("adapter: %02X\n", b.adapter);
  std::printf("font: %s %d\n", b.user_font_loaded ? "user" : "rom", b.char_height);
  pc::KeyEntry keys[pc::kKeyRingSize];
  int n = pc::bios::CopyKeys(s, keys, pc::kKeyRingSize);
  std::string k;
  for (int i = 0; i < n; ++i) k += pc::keys::Format(keys[i].code);
  std::printf("keys: %s\n", k.c_str());
  std::printf("mouse: %d %d %d\n", s.mouse.x / 8 + 1, s.mouse.y / 8 + 1, s.mouse.buttons);
  std::printf("mouse.driver: %s\n", s.mouse.installed ? "yes" : "no");
  std::printf("mouse.pointer: %s\n", s.mouse.installed && s.mouse.show_count == 0 ? "shown" : "hidden");
  std::printf("tones: %u\n", s.speaker.tone_count);
  if (s.speaker.tone_count) {
    const pc::Tone& t = s.speaker.log[(s.speaker.tone_count - 1) % pc::kToneLogSize];
    std::printf("tone.last: %u %u\n", t.hz, t.duration_ms);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "new") return New(args);
  if (command == "run") return Run(args);
  if (command == "keys") return Keys(args);
  if (command == "mouse") return Mouse(args);
  if (command == "screen") return Screen(args);
  if (command == "state") return StateCommand(args);
  if (command == "boot") return pc_tool::Boot(args);
  if (command == "shot") return pc_tool::Shot(args);
  if (command == "--help" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return Usage("unknown command " + command);
}
