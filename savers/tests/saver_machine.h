// The savers in a test machine: what a saver draws is gone once it hands
// the screen back, so the test types the ending key itself when the screen
// shows what it waits for; and the screen, keys and files it leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/bios/video.h"
#include "pc/dos/time.h"
#include "pc/testing/test_machine.h"

namespace savers::testing {

inline constexpr std::string_view kLaunchCode = SAVER_LAUNCH_CODE;

struct LiveResult {
  pc::testing::RunResult run;
  bool key_typed = false;  // the screen showed what was waited for
};

// Runs `program` with `args`; once `shows()` holds, types "x" and waits for
// the end. A program that ends by itself ends the watch; `timeout_seconds`
// bounds the run.
LiveResult RunUntil(pc::testing::TestMachine& machine, const std::string& program,
                    const std::vector<std::string>& args, const std::function<bool()>& shows,
                    double timeout_seconds = 20);

// The cells of the first `rows` rows (character and attribute) of the
// colour or the monochrome text page.
std::vector<uint8_t> Cells(pc::testing::TestMachine& machine, int rows = 25,
                           uint16_t segment = pc::bios::kColourSegment);
// Fills a text page with letters on coloured backgrounds, no blank and no
// black background anywhere: every cell a saver draws differs.
void FillScreen(pc::testing::TestMachine& machine, uint16_t segment = pc::bios::kColourSegment);

// Keys in the keyboard buffer, in key notation.
std::string KeysWaiting(pc::testing::TestMachine& machine);

// Files in the root of drive C:.
std::vector<std::string> RootFiles(pc::testing::TestMachine& machine);

// The first second of the day from `start` on whose frozen clock makes
// `fits(time)` true.
std::optional<pc::dos::TimeOfDay> FindTime(const std::function<bool(pc::dos::TimeOfDay)>& fits,
                                           int start_second = 9 * 3600 + 5 * 60 + 7);
std::string ClockSetting(const pc::dos::TimeOfDay& time);

}  // namespace savers::testing
