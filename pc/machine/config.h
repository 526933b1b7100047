// machine.ini: what a user or a test says a machine is.
//
//   [machine]
//   adapter = 08          ; display-combination code (hex)
//   mouse = yes
//   cpu = 9               ; processor class 0-9
//   dos = 5.0
//   clock = real | frozen [YYYY-MM-DD] HH:MM:SS | offset SECONDS
//   timescale = 1.0       ; delays take this fraction of real time
//   printer = printer.prn ; host file that receives PRN output
//   printer = | lp        ; or: each print job to a host command's input
//                         ; (the spool file is printer.prn beside machine.ini)
//   paper = yes           ; no: the printer is out of paper
//   colours = auto        ; on a terminal: ansi | 256 | truecolor, auto as it says
//   [drives]
//   C = c                 ; host directory, relative to the machine
//   A = /srv/disk, readonly
//   D = d, total=10485760, free=716800
//   E = e, notready
//   [environment]
//   COMSPEC = C:\COMMAND.COM
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pc {

struct DriveConfig {
  std::filesystem::path host_dir;  // absolute
  std::optional<int64_t> total_bytes;
  std::optional<int64_t> free_bytes;
  bool read_only = false;
  bool not_ready = false;
};

enum class ClockMode { kReal, kOffset, kFrozen };

// How a terminal is sent the machine's colours: its 16 ANSI colours,
// 256-colour indices, 24-bit colour, or what it says it has.
enum class TerminalColours { kAuto, kAnsi, k256, kTrueColour };
// "auto", "ansi", "256", "truecolor"; nullopt for anything else.
std::optional<TerminalColours> ParseTerminalColours(std::string_view text);
const char* TerminalColoursName(TerminalColours colours);

struct ClockConfig {
  ClockMode mode = ClockMode::kReal;
  int64_t offset_seconds = 0;        // kOffset
  int year = 0, month = 0, day = 0;  // kFrozen; year 0: today's date
  int hour = 0, minute = 0, second = 0;
};

struct MachineConfig {
  std::array<std::optional<DriveConfig>, 26> drives;
  uint8_t adapter = 0x08;
  bool mouse = true;
  uint8_t cpu_class = 9;
  uint8_t dos_major = 5, dos_minor = 0;
  ClockConfig clock;
  double time_scale = 1.0;
  std::filesystem::path printer;  // absolute; empty: machine dir/printer.prn
  bool printer_paper = true;      // false: the printer reports "out of paper"
  // The host command that gets each print job ("printer = | COMMAND"), run
  // by /bin/sh; empty: PRN output only lands in `printer`.
  std::string printer_command;
  TerminalColours colours = TerminalColours::kAuto;
  std::vector<std::pair<std::string, std::string>> environment;  // CP437

  // Parses machine.ini text; relative host paths are taken from `base`.
  static std::optional<MachineConfig> Parse(const std::string& text,
                                            const std::filesystem::path& base, std::string& error);
  std::string Serialize() const;
};

// "frozen 09:05:07", "offset -30", "real" (the ini and `pc new --clock` forms).
std::optional<ClockConfig> ParseClock(const std::string& text);
std::string FormatClock(const ClockConfig& clock);

}  // namespace pc
