// Test support: the framework running inside a test's own machine, with
// keys and mouse fed by a script whose steps run whenever the program waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {

// The screen of the test's machine.
std::string ScreenRow(int y);  // 0-based, UTF-8
uint8_t ScreenAttr(int x, int y);
std::string ScreenDump();

// Puts keys ("{Alt-D}", "ab{Enter}") into the machine's keyboard.
void TypeKeys(const std::string& notation);
// Sets the mouse to cell (x, y), 0-based, with `buttons`.
void SetMouse(int x, int y, uint16_t buttons);

// An application whose idle passes run the steps of a script, one each
// time the keyboard is empty; after the last step it quits. A script that
// cannot end (a modal view never closed) fails the test by an exception.
class TestApp : public TApplication {
 public:
  using Step = std::function<void()>;
  std::vector<Step> script;
  std::vector<uint16_t> commands;  // commands that reached HandleEvent unhandled

  void Idle() override;
  void HandleEvent(TEvent& event) override;
  // Runs the script in the event loop.
  void RunScript(std::vector<Step> steps);
  // Steps to run before the rest of the script: for a step that opens a
  // modal view, what to do inside it.
  void Then(std::vector<Step> steps);

 private:
  std::size_t next_ = 0;
  int idle_without_step_ = 0;
};

}  // namespace fw::testing
