// A program running in a test machine while the test types keys and reads
// the screen, for what only shows before the program ends (the pager's
// pages are gone once Esc brings the caller's screen back).
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/testing/test_machine.h"

namespace helpview::testing {

class LiveSession {
 public:
  // Starts `program` with `args`; it is ended by its timeout at the latest.
  LiveSession(pc::testing::TestMachine& machine, std::string program, std::vector<std::string> args,
              pc::testing::RunOptions options = {});
  // Types Esc until the program has ended.
  ~LiveSession();
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  // Types `keys` (key notation) and returns once the program has dealt with
  // all of them: after them it types a key the program ignores and waits
  // until that key has been taken. False if that did not happen in time.
  bool Type(std::string_view keys);
  // Waits until the screen shows `text` (UTF-8).
  bool WaitFor(std::string_view text);
  // Types the keys and waits for the end of the program.
  pc::testing::RunResult End(std::string_view keys);

 private:
  // Each key once the one before has been taken.
  bool PushAll(std::string_view keys);
  bool Push(uint16_t code);
  bool WaitUntilTaken();

  pc::testing::TestMachine& machine_;
  pc::testing::RunOptions options_;
  pc::testing::RunResult result_;
  std::thread runner_;
};

}  // namespace helpview::testing
