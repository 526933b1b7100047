// Running a program in a machine from outside it, with keys typed as the
// program takes them: `pc run` and the end-to-end tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/bios/keys.h"

namespace pc::harness {

struct RunRequest {
  std::filesystem::path machine_dir;
  // A DOS path of the machine ("C:\HELPVIEW.EXE"), a host path, or the bare
  // name of one of our programs.
  std::string program;
  std::vector<std::string> args;  // joined into the command tail
  std::vector<keys::Step> keys;
  std::optional<std::string> cwd;  // DOS path made current first
  std::vector<std::pair<std::string, std::string>> set_env;
  std::vector<std::string> unset_env;
  double timeout_seconds = 0;  // 0: none
};

struct RunOutcome {
  int exit_code = 0;
  bool timed_out = false;
  std::string error;  // set when the program could not be started
  int keys_left = 0;  // steps not reached before it ended
  int signal = 0;     // the signal that ended it (exit code 128 + signal), 0: none
};

RunOutcome Run(const RunRequest& request);

// Feeds key steps into a machine from outside a run: keys as the buffer
// takes them, waits and screen texts as they come. Gives up on a step after
// `timeout_seconds` without one done, saying why in `error`. Returns the
// steps not done.
int FeedKeys(const std::filesystem::path& machine_dir, const std::vector<keys::Step>& steps,
             double timeout_seconds, std::string& error);

}  // namespace pc::harness
