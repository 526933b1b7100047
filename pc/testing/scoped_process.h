// Runs the test itself as a program of a fresh temporary machine, so that
// platform calls (DOS, BIOS, text channel) act on it directly.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pc/machine/setup.h"

namespace pc::testing {

class ScopedProcess {
 public:
  explicit ScopedProcess(const NewMachineOptions& options = {},
                         std::vector<std::string> environment = {
                             "COMSPEC=C:\\COMMAND.COM", "PATH=C:\\;C:\\DOS", "TEMP=C:\\TEMP"});
  ~ScopedProcess();
  ScopedProcess(const ScopedProcess&) = delete;
  ScopedProcess& operator=(const ScopedProcess&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // Host directory of drive C:.
  std::filesystem::path c() const { return dir_ / "c"; }

 private:
  std::filesystem::path dir_;
};

}  // namespace pc::testing
