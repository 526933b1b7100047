/*
 * Drives an application from inside its own event loop: RunScript stores the steps and calls Run,
 * and each Idle pass with no key waiting runs the next one. Modal views idle through the same
 * code, so a step that opens one is followed by the steps Then put behind it. Commands left
 * unhandled collect in HandleEvent, and after the last step Idle posts cmQuit.
 */
#include "framework/tests/test_app.h"

#include <stdexcept>

#include "framework/screen.h"
#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/mouse.h"
#include "pc/bios/screen_text.h"
#include "pc/bios/video.h"
#include "pc/machine/process.h"

namespace fw::testing {

std::string ScreenRow(int y) {
  auto rows = pc::ScreenRows(pc::bios::VisiblePage(), pc::bios::Rows());
  return rows[static_cast<std::size_t>(y)];
}

uint8_t ScreenAttr(int x, int y) {
  // Each cell is a character byte and an attribute byte: (2,1) has its attribute at (80 + 2) * 2 +
  // 1 = 165.
  return pc::bios::VisiblePage()[static_cast<std::size_t>((y * 80 + x) * 2 + 1)];
}

std::string ScreenDump() {
  std::string s;
  for (const auto& r : pc::ScreenRows(pc::bios::VisiblePage(), pc::bios::Rows())) s += r + "\n";
  return s;
}

void TypeKeys(const std::string& notation) {
  std::string error;
  auto steps = pc::keys::Parse(notation, error);
  if (!steps) throw std::runtime_error("bad keys: " + error);
  for (const auto& st : *steps)
    if (st.kind == pc::keys::Step::Kind::kKey)
      pc::bios::PushKey(pc::State(), st.key.code, st.key.shift);
}

void SetMouse(int x, int y, uint16_t buttons) {
  pc::bios::SetMouse(pc::State(), x * 8, y * 8, buttons);
}

void TestApp::Idle() {
  TApplication::Idle();
  // The script is this program's input: the keyboard must not sleep on it.
  pc::bios::ResetIdle();
  if (pc::bios::KeysWaiting(pc::State()) > 0) return;
  if (next_ < script.size()) {
    // Draw first, so that the step sees the screen as the user would.
    screen::Flush();
    idle_without_step_ = 0;
    // Copied and counted before it runs, because the step may call Then, which changes script, or
    // open a view whose Idle continues from next_.
    Step step = script[next_++];
    step();
    return;
  }
  if (next_ == script.size()) {
    ++next_;
    TEvent e;
    e.what = evCommand;
    e.message.command = cmQuit;
    PutEvent(e);
    return;
  }
  if (++idle_without_step_ > 50)
    throw std::runtime_error("script ended inside a modal view:\n" + ScreenDump());
}

void TestApp::HandleEvent(TEvent& event) {
  TApplication::HandleEvent(event);
  if (event.what == evCommand) {
    commands.push_back(event.message.command);
    ClearEvent(event);
  }
}

void TestApp::Then(std::vector<Step> steps) {
  script.insert(script.begin() + static_cast<std::ptrdiff_t>(next_), steps.begin(), steps.end());
}

void TestApp::RunScript(std::vector<Step> steps) {
  script = std::move(steps);
  next_ = 0;
  Run();
}

}  // namespace fw::testing
