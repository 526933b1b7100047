// Block operations of the Screen library: snapshot save and restore, and
// the rectangle copy of the message box.
#include <benchmark/benchmark.h>

#include "pc/testing/scoped_process.h"
#include "screenlib/globals.h"
#include "screenlib/snapshot.h"
#include "screenlib/video.h"

namespace {

void BM_SnapshotSave(benchmark::State& state) {
  pc::testing::ScopedProcess process;
  screenlib::ColourDisplay = true;
  for (auto _ : state) screenlib::ScreenSnapshot("C:\\TEMP\\BENCH", true);
}
BENCHMARK(BM_SnapshotSave)->Unit(benchmark::kMicrosecond);

// A restore needs a file: each iteration saves and restores, and the save
// alone is measured above.
void BM_SnapshotSaveAndRestore(benchmark::State& state) {
  pc::testing::ScopedProcess process;
  screenlib::ColourDisplay = true;
  for (auto _ : state) {
    screenlib::ScreenSnapshot("C:\\TEMP\\BENCH", true);
    screenlib::ScreenSnapshot("C:\\TEMP\\BENCH", false);
  }
}
BENCHMARK(BM_SnapshotSaveAndRestore)->Unit(benchmark::kMicrosecond);

void BM_KeepRectMessageArea(benchmark::State& state) {
  pc::testing::ScopedProcess process;
  screenlib::ColourDisplay = true;
  for (auto _ : state) {
    screenlib::KeepRect(2, 5, 78, 20, 0, true);
    screenlib::KeepRect(2, 5, 78, 20, 0, false);
  }
}
BENCHMARK(BM_KeepRectMessageArea);

}  // namespace

BENCHMARK_MAIN();
