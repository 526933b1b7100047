// A new machine ready to use like a PC after boot: drive C: with
// C:\COMMAND.COM, C:\TEMP and C:\DOS, COMSPEC, PATH and TEMP set, VGA
// colour, a mouse driver, current drive C: at its root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/machine/config.h"

namespace pc {

struct NewMachineOptions {
  // "L=HOSTDIR[,total=BYTES][,free=BYTES][,readonly][,notready]"; C: is
  // DIR/c unless given.
  std::vector<std::string> drives;
  std::optional<uint8_t> adapter;
  bool mouse = true;
  std::optional<uint8_t> cpu_class;
  std::vector<std::pair<std::string, std::string>> environment;  // override the defaults
  std::optional<std::string> clock;  // "HH:MM:SS" (frozen) or a clock setting
  std::optional<double> time_scale;
  std::optional<std::string> dos_version;  // "5.0"
  // C:\AUTOEXEC.BAT as DOS set-up leaves it (`pc new` unless --no-autoexec).
  bool autoexec = false;
  // A directory that holds a machine is refused unless this is set; then
  // its configuration and state are made anew and its drives' files stay.
  bool replace = false;
};

bool CreateMachine(const std::filesystem::path& dir, const NewMachineOptions& options,
                   std::string& error);

}  // namespace pc
