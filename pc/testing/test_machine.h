// End-to-end tests: a temporary machine, programs run in it through the
// real `pc run` (keys in), screen, state and files read back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/machine/machine.h"
#include "pc/machine/setup.h"
#include "pc/testing/pc_process.h"

namespace pc::testing {

// Where the built programs lie (BUILD/bin).
std::filesystem::path BinDir();

struct RunOptions {
  std::string cwd;                 // DOS path made current first
  std::vector<std::string> env;    // NAME=VALUE
  std::vector<std::string> unset;  // NAME
  double timeout_seconds = 30;
};

class TestMachine {
 public:
  explicit TestMachine(const NewMachineOptions& options = {});
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  const std::filesystem::path& dir() const { return dir_; }

  // Runs PROGRAM (a DOS path, or the name of one of our programs) with keys.
  RunResult Run(const std::string& program, const std::vector<std::string>& args = {},
                const std::string& keys = "", const RunOptions& options = {});
  // The same in the background (LiveRun watches it).
  std::unique_ptr<PcProcess> Start(const std::string& program,
                                   const std::vector<std::string>& args = {},
                                   const std::string& keys = "", const RunOptions& options = {});
  // `pc` with any arguments, for the tool's own tests.
  RunResult Pc(const std::vector<std::string>& args, std::string* out = nullptr);

  // The host path of a DOS path ("C:\MENU\X.TXT"); existing components are
  // found without regard to case.
  std::filesystem::path HostPath(std::string_view dos_path) const;
  // Files by DOS path; `bytes` are written as they are (CP437).
  void WriteFile(std::string_view dos_path, std::string_view bytes) const;
  std::string ReadFile(std::string_view dos_path) const;
  bool Exists(std::string_view dos_path) const;
  // A program image at a DOS path, running one of our programs.
  void InstallProgram(std::string_view dos_path, std::string_view program) const;

  // The visible screen.
  std::vector<std::string> Screen();           // rows as UTF-8
  std::string Row(int y);                      // 1-based
  std::string Text(int x, int y, int length);  // UTF-8, 1-based
  int Column(int y, std::string_view text);    // where UTF-8 `text` starts on row y; 0: nowhere
  uint8_t Char(int x, int y);                  // CP437 code
  uint8_t Attr(int x, int y);
  std::string ScreenDump();  // for failure messages

  MachineState& state();
  Machine& machine();

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Machine> machine_;
};

}  // namespace pc::testing
