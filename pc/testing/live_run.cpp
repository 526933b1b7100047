#include "pc/testing/live_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/mouse.h"

namespace pc::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Fleeting screens want a quick look; a state that lasts a slower one.
constexpr int kQuickLookUs = 200;
constexpr int kLookUs = 1000;

// Asleep, as a program is in its wait for input (not running, not stopped).
bool Sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The state follows the command name in parentheses, which may hold any
  // character.
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'S';
}

std::optional<std::vector<keys::Step>> Parse(std::string_view notation) {
  std::string error;
  auto steps = keys::Parse(std::string(notation), error);
  if (!steps) ADD_FAILURE() << "keys " << notation << ": " << error;
  return steps;
}

}  // namespace

LiveRun::LiveRun(TestMachine& machine, const std::string& program,
                 const std::vector<std::string>& args, const RunOptions& options)
    : machine_(machine) {
  // A program ended in its wait for input left its name there.
  machine.state().keyboard.waiter.store(0);
  pc_ = machine.Start(program, args, "", options);
  result_ = std::async(std::launch::async, [pc = pc_.get()] { return pc->Wait(); });
}

LiveRun::~LiveRun() {
  if (!result_.valid()) return;
  pc_->Signal(SIGTERM);
  result_.wait();
}

bool LiveRun::Ended() const {
  return !result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool LiveRun::Poll(const std::function<bool()>& condition, double seconds, int interval_us) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    // What the program showed as it ended still counts.
    if (Ended()) return condition();
    std::this_thread::sleep_for(std::chrono::microseconds(interval_us));
  }
  return condition();
}

bool LiveRun::WaitUntil(const std::function<bool()>& condition, double seconds) {
  return Poll(condition, seconds, kQuickLookUs);
}

bool LiveRun::WaitForText(std::string_view text, double seconds) {
  return Poll(
      [&] {
        for (const auto& row : machine_.Screen())
          if (row.find(text) != std::string::npos) return true;
        return false;
      },
      seconds, kLookUs);
}

// The keyboard BIOS names the program that waits for input while it waits
// and clears the name when the wait ends (a delay does not wait there). A
// program asleep under that name has looked at all its input, and with no
// key queued it has taken every key; our programs draw what came of their
// input before they wait again (the framework flushes its screen first,
// the screen library polls after drawing). A key or mouse change queued
// for the program wakes it before the queueing call returns.
bool LiveRun::Idle() {
  const MachineState& s = machine_.state();
  if (bios::KeysWaiting(s) != 0) return false;
  const pid_t waiter = s.keyboard.waiter.load();
  return waiter > 0 && Sleeping(waiter) && bios::KeysWaiting(s) == 0 &&
         s.keyboard.waiter.load() == waiter;
}

bool LiveRun::WaitIdle(double seconds) {
  return Poll([this] { return !Ended() && Idle(); }, seconds, kLookUs);
}

bool LiveRun::Steps(std::string_view notation) {
  const auto steps = Parse(notation);
  if (!steps) return false;
  for (const keys::Step& step : *steps) {
    switch (step.kind) {
      case keys::Step::Kind::kKey:
      case keys::Step::Kind::kMouse:
        if (!WaitIdle()) {
          ADD_FAILURE() << "the program did not wait for input before a step of " << notation
                        << (Ended() ? " (it ended)" : "") << "\n"
                        << machine_.ScreenDump();
          return false;
        }
        if (step.kind == keys::Step::Kind::kKey)
          bios::PushKey(machine_.state(), step.key.code, step.key.shift);
        else
          Mouse(step.x, step.y, step.buttons);
        break;
      case keys::Step::Kind::kWaitText:
        if (!WaitForText(step.text)) {
          ADD_FAILURE() << "the screen did not show \"" << step.text << "\" (keys " << notation
                        << ")\n"
                        << machine_.ScreenDump();
          return false;
        }
        break;
      case keys::Step::Kind::kWait:
        ADD_FAILURE() << "a timed {Wait} in " << notation << ": wait for what the screen shows";
        return false;
    }
  }
  return true;
}

bool LiveRun::Type(std::string_view keys) {
  if (!Steps(keys)) return false;
  if (WaitIdle()) return true;
  ADD_FAILURE() << "the program did not come back to wait for input after " << keys
                << (Ended() ? " (it ended)" : "") << "\n"
                << machine_.ScreenDump();
  return false;
}

void LiveRun::Press(std::string_view key) {
  const auto steps = Parse(key);
  if (!steps) return;
  if (steps->size() != 1 || (*steps)[0].kind != keys::Step::Kind::kKey) {
    ADD_FAILURE() << "not one key: " << key;
    return;
  }
  EXPECT_TRUE(bios::PushKey(machine_.state(), (*steps)[0].key.code, (*steps)[0].key.shift))
      << "the keyboard buffer is full";
}

void LiveRun::Mouse(int x, int y, uint16_t buttons) {
  bios::SetMouse(machine_.state(), (x - 1) * 8, (y - 1) * 8, buttons);
}

void LiveRun::Signal(int signal) { pc_->Signal(signal); }

RunResult LiveRun::End(std::string_view keys) {
  // A step that failed has said so; the run need not wait for its timeout.
  if (!Steps(keys)) pc_->Signal(SIGTERM);
  return result_.get();
}

}  // namespace pc::testing
