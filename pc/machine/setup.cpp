/*
 * Makes a new machine directory from a set of options. The drive, clock and version options become
 * machine.ini text and go through its parser; the others are set on the parsed result. Only then
 * are the host directories and starter files made, and Machine::Create writes the configuration
 * and a fresh state.
 */
#include "pc/machine/setup.h"

#include <fstream>

#include "pc/machine/machine.h"
#include "pc/machine/program_image.h"

namespace pc {
namespace fs = std::filesystem;

bool CreateMachine(const fs::path& dir_in, const NewMachineOptions& o, std::string& error) {
  std::error_code ec;
  fs::path dir = fs::absolute(dir_in, ec);
  if (!o.replace && fs::exists(dir / kConfigFileName, ec)) {
    error = dir.string() + " is a machine already (--force makes it anew)";
    return false;
  }
  // Drive lines are parsed by the machine.ini reader itself, so both agree.
  std::string ini = "[drives]\n";
  bool has_c = false;
  for (const std::string& d : o.drives) {
    auto eq = d.find('=');
    // Exactly one character may stand before the '='; a missing '=' fails here too.
    if (eq != 1) {
      error = "--drive takes L=HOSTDIR[,options], not '" + d + "'";
      return false;
    }
    std::string rest = d.substr(2);
    std::string host = rest.substr(0, rest.find(','));
    // Keeps its leading comma: "C=dos,free=1000" splits into "dos" and ",free=1000", and only the
    // directory is made absolute.
    std::string options = rest.substr(host.size());
    fs::path host_abs = fs::absolute(host, ec);
    ini += d.substr(0, 1) + " = " + host_abs.string() + options + "\n";
    if ((d[0] | 0x20) == 'c') has_c = true;
  }
  // Guarantees a drive C:, which the code below uses without a check.
  if (!has_c) ini += "C = " + (dir / "c").string() + "\n";
  ini += "[machine]\n";
  if (o.clock) {
    // A bare time such as "12:30" becomes "frozen 12:30"; a text with a blank passes unchanged.
    bool plain = o.clock->find(' ') == std::string::npos && o.clock->find(':') != std::string::npos;
    ini += "clock = " + (plain ? "frozen " + *o.clock : *o.clock) + "\n";
  }
  if (o.dos_version) ini += "dos = " + *o.dos_version + "\n";
  auto cfg = MachineConfig::Parse(ini, dir, error);
  if (!cfg) {
    // Drops everything through the first ": ", since the caller never saw the text that the
    // position refers to.
    error = error.substr(error.find(':') + 2);
    return false;
  }
  if (o.adapter) cfg->adapter = *o.adapter;
  cfg->mouse = o.mouse;
  if (o.cpu_class) cfg->cpu_class = *o.cpu_class;
  if (o.time_scale) cfg->time_scale = *o.time_scale;
  cfg->printer = dir / "printer.prn";
  cfg->environment = {
      {"COMSPEC", "C:\\COMMAND.COM"}, {"PATH", "C:\\;C:\\DOS"}, {"TEMP", "C:\\TEMP"}};
  // An option with the same name replaces the default; others are appended.
  for (const auto& [name, value] : o.environment) {
    bool replaced = false;
    for (auto& [k, v] : cfg->environment)
      if (k == name) v = value, replaced = true;
    if (!replaced) cfg->environment.emplace_back(name, value);
  }
  for (const auto& drive : cfg->drives) {
    if (!drive) continue;
    fs::create_directories(drive->host_dir, ec);
    if (ec) {
      error = "cannot create " + drive->host_dir.string() + ": " + ec.message();
      return false;
    }
  }
  const fs::path& c = cfg->drives[2]->host_dir;
  fs::create_directories(c / "TEMP", ec);
  fs::create_directories(c / "DOS", ec);
  // Files already in the C: directory are kept.
  if (!fs::exists(c / "COMMAND.COM")) {
    std::ofstream(c / "COMMAND.COM", std::ios::binary) << dos::ProgramImage("command");
  }
  if (o.autoexec && !fs::exists(c / "AUTOEXEC.BAT")) {
    std::ofstream(c / "AUTOEXEC.BAT", std::ios::binary)
        << "@ECHO OFF\r\nPROMPT $P$G\r\nPATH C:\\;C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n";
  }
  // Comes last, so a failure above leaves a new directory without machine.ini and a second try is
  // not refused.
  return Machine::Create(dir, *cfg, error);
}

}  // namespace pc
