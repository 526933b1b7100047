// A program running in a test machine while the test watches its screen and
// types: for what shows only while it runs (a saver's drawing, a pager's
// pages, boxes and colours that go when the program ends). It runs as
// `pc run` runs it, headless; keys and the mouse go into the machine from
// here. Every wait is for a condition, bounded by a deadline.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pc/testing/test_machine.h"

namespace pc::testing {

class LiveRun {
 public:
  // Seconds one wait may take: generous, for a loaded machine.
  static constexpr double kDeadline = 30;

  // Starts `program` (as TestMachine::Run takes it); `options.timeout_seconds`
  // bounds the whole run.
  LiveRun(TestMachine& machine, const std::string& program,
          const std::vector<std::string>& args = {}, const RunOptions& options = {});
  // Ends the program if it still runs, as a signal to `pc` would.
  ~LiveRun();
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  // Until `condition` holds; false when the program ended first or the
  // deadline passed. Looked at often enough to catch what a saver shows a
  // moment only.
  bool WaitUntil(const std::function<bool()>& condition, double seconds = kDeadline);
  // Until the screen shows `text` (UTF-8).
  bool WaitForText(std::string_view text, double seconds = kDeadline);
  // Until the program sleeps waiting for input with nothing queued for it:
  // it has dealt with all it was given and drawn what came of it.
  bool WaitIdle(double seconds = kDeadline);

  // Steps in `pc run`'s key notation: each key and mouse step once the
  // program is idle, {WaitText} until the screen shows it; then it waits
  // until the program is idle. A step not done in time fails the test (and
  // returns false); so does a timed {Wait}: wait for what shows instead.
  bool Type(std::string_view keys);
  // One key (key notation) into the keyboard buffer at once, whatever the
  // program is doing.
  void Press(std::string_view key);
  // The mouse at once: column `x`, row `y` (1-based), `buttons`.
  void Mouse(int x, int y, uint16_t buttons);

  // A signal for `pc`, which passes it on to the program, as a closed
  // terminal or a kill gives it.
  void Signal(int signal);

  // Types `keys` as Type does, but without waiting for an idle program after
  // them, and waits for the program's end.
  RunResult End(std::string_view keys = "");
  bool Ended() const;

 private:
  bool Steps(std::string_view keys);
  bool Poll(const std::function<bool()>& condition, double seconds, int interval_us);
  bool Idle();

  TestMachine& machine_;
  std::unique_ptr<PcProcess> pc_;
  std::future<RunResult> result_;
};

}  // namespace pc::testing
