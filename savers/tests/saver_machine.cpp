/*
 * Runs a saver in a test machine and reads or prepares what surrounds the run. Screen cells are
 * reached directly in the machine's video memory, while the keys come from its state and the files
 * from the host directory behind drive C:. FindTime and ClockSetting work as a pair: one finds a
 * time whose draws suit a test, the other turns it into the text that sets the machine's clock.
 */
#include "savers/tests/saver_machine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/machine/state.h"
#include "pc/testing/live_run.h"

namespace savers::testing {

namespace {
// Video memory starts at kMonoSegment, and a segment counts 16 bytes: B800h lies 800h segments
// above B000h, so its page starts at byte 8000h. A segment below kMonoSegment would point in front
// of the buffer.
uint8_t* Page(pc::testing::TestMachine& machine, uint16_t segment) {
  return machine.state().video + (segment - pc::bios::kMonoSegment) * 16;
}
}  // namespace

LiveResult RunUntil(pc::testing::TestMachine& machine, const std::string& program,
                    const std::vector<std::string>& args, const std::function<bool()>& shows,
                    double timeout_seconds) {
  pc::testing::RunOptions options;
  options.timeout_seconds = timeout_seconds;
  pc::testing::LiveRun run(machine, program, args, options);
  LiveResult result;
  result.key_typed = run.WaitUntil(shows, timeout_seconds);
  // Without the awaited screen no key is typed, and the run is left to end by itself or by the
  // timeout.
  if (result.key_typed) run.Press("x");
  result.run = run.End();
  return result;
}

std::vector<uint8_t> Cells(pc::testing::TestMachine& machine, int rows, uint16_t segment) {
  const uint8_t* page = Page(machine, segment);
  // A row is 80 cells of two bytes, 160 in all.
  return {page, page + rows * 160};
}

void FillScreen(pc::testing::TestMachine& machine, uint16_t segment) {
  uint8_t* page = Page(machine, segment);
  for (int cell = 0; cell < 25 * 80; ++cell) {
    page[2 * cell] = static_cast<uint8_t>('A' + cell % 26);
    // Attributes run from 10h to 7Fh, so the background is 1 to 7, never black, and the blink bit
    // stays clear.
    page[2 * cell + 1] = static_cast<uint8_t>(0x10 + cell % 0x70);
  }
}

std::string KeysWaiting(pc::testing::TestMachine& machine) {
  pc::KeyEntry keys[pc::kKeyRingSize];
  const int n = pc::bios::CopyKeys(machine.state(), keys, pc::kKeyRingSize);
  std::string out;
  for (int i = 0; i < n; ++i) out += pc::keys::Format(keys[i].code);
  return out;
}

std::vector<std::string> RootFiles(pc::testing::TestMachine& machine) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(machine.HostPath("C:\\")))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting lets listings from before and after a run be compared.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<pc::dos::TimeOfDay> FindTime(const std::function<bool(pc::dos::TimeOfDay)>& fits,
                                           int start_second) {
  for (int i = 0; i < 86400; ++i) {
    // Wraps past midnight, so each second of the day is tried once. The default start, 32707,
    // gives 9:05:07.
    const int s = (start_second + i) % 86400;
    const pc::dos::TimeOfDay time{s / 3600, s / 60 % 60, s % 60, 0};
    if (fits(time)) return time;
  }
  return std::nullopt;
}

std::string ClockSetting(const pc::dos::TimeOfDay& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
  return text;
}

}  // namespace savers::testing
