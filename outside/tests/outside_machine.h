// Small helpers of the outside programs' end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/testing/test_machine.h"

namespace outside_testing {

// A fresh host directory, removed at the end (for extra drives).
class HostDir {
 public:
  HostDir();
  ~HostDir();
  HostDir(const HostDir&) = delete;
  HostDir& operator=(const HostDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Whether any row of the screen holds `text`.
bool ScreenHas(pc::testing::TestMachine& m, std::string_view text);

// Whether a row of the screen, without its trailing blanks, is `text`.
bool ScreenHasLine(pc::testing::TestMachine& m, std::string_view text);

// Runs a host program (no shell) in `cwd`; its exit code.
int RunHost(const std::vector<std::string>& argv, const std::filesystem::path& cwd);

void WriteHostFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadHostFile(const std::filesystem::path& path);

}  // namespace outside_testing
