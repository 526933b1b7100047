// Helpers of the end-to-end tests: fast machines for the probe programs,
// drives of their own, and what the probes report on the screen.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/bios/screen_text.h"
#include "pc/testing/test_machine.h"
#include "screenlib/tests/script.h"

namespace screenlib::testing {

// A VGA machine whose delays take a twentieth of their time.
inline pc::NewMachineOptions Fast(pc::NewMachineOptions o = {}) {
  o.time_scale = 0.05;
  return o;
}

inline pc::testing::RunOptions Timeout(pc::testing::RunOptions o = {}) {
  o.timeout_seconds = 20;
  return o;
}

// A fresh host directory for a drive of a test machine, removed at the end.
class HostDir {
 public:
  HostDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/screenlib-drive-XXXXXX";
    if (::mkdtemp(templ.data())) path_ = templ;
  }
  ~HostDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  HostDir(const HostDir&) = delete;
  HostDir& operator=(const HostDir&) = delete;
  // "L=DIR" and the options, for NewMachineOptions::drives.
  std::string Drive(char letter, const std::string& options = "") const {
    return std::string(1, letter) + "=" + path_.string() + (options.empty() ? "" : "," + options);
  }

 private:
  std::filesystem::path path_;
};

// A fast machine whose D: is a host directory of its own, with drive options.
struct MachineWithD {
  HostDir d;
  pc::testing::TestMachine m;
  explicit MachineWithD(const std::string& options) : m(Fast(Options(d, options))) {}
  static pc::NewMachineOptions Options(const HostDir& d, const std::string& options) {
    pc::NewMachineOptions o;
    o.drives = {d.Drive('D', options)};
    return o;
  }
};

// The bytes of a video segment of the machine, 160 a row.
inline std::span<const uint8_t> Segment(pc::testing::TestMachine& m, uint16_t segment) {
  return pc::SegmentOf(m.state(), segment);
}

// Row y of the screen without trailing spaces.
inline std::string RowText(pc::testing::TestMachine& m, int y) {
  std::string row = m.Row(y);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// What the program reported on the last row.
inline std::string Reported(pc::testing::TestMachine& m) { return RowText(m, m.state().bios.rows); }

}  // namespace screenlib::testing
