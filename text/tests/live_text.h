// TEXT running in a test machine while the test types keys and reads the
// screen: colours and what must not show are only seen before it ends (the
// framework clears the screen at its end).
#pragma once

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pc/testing/test_machine.h"

namespace text::testing {

class LiveText {
 public:
  LiveText(pc::testing::TestMachine& machine, std::vector<std::string> args);
  // Joins the run; its timeout ends it at the latest.
  ~LiveText();
  LiveText(const LiveText&) = delete;
  LiveText& operator=(const LiveText&) = delete;

  // Key notation with {WaitText} steps; false when a step was not reached.
  // Ends with a short pause, so that the screen is drawn in full.
  bool Type(std::string_view keys);
  // Cell (1-based) where `text` (UTF-8) starts on row `y`, or 0.
  int Column(int y, std::string_view text);
  // Types the keys and waits for the end of the program.
  pc::testing::RunResult End(std::string_view keys);

 private:
  pc::testing::TestMachine& machine_;
  pc::testing::RunResult result_;
  std::thread runner_;
};

}  // namespace text::testing
