// framework-bench: a full 80 x 25 desktop with five overlapping windows
// drawn (goal under 1 ms); a key to its redrawn screen (goal under 5 ms);
// the event loop's CPU while it waits (goal under 1 % of a core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

#include "framework/framework.h"
#include "framework/screen.h"
#include "pc/bios/keyboard.h"
#include "pc/machine/process.h"
#include "pc/testing/scoped_process.h"

namespace {

using namespace fw;

class Lines : public TListViewer {
 public:
  Lines(const TRect& r, TScrollBar* bar) : TListViewer(r, 1, nullptr, bar) { SetRange(100); }
  TPalette GetPalette() const override { return {"\x06\x06\x07\x06\x06", 5}; }
  std::string GetText(int item, int) override {
    return "Eine Zeile Text Nummer " + std::to_string(item);
  }
};

struct Bench {
  pc::testing::ScopedProcess process;
  TApplication app;
  Bench() {
    app.Init();
    for (int i = 0; i < 5; ++i) {
      auto* w = new TWindow(TRect(i * 6, i * 3, i * 6 + 44, i * 3 + 12),
                            "Fenster " + std::to_string(i + 1), i + 1);
      TRect inner = w->GetExtent();
      inner.Grow(-1, -1);
      w->Insert(new Lines(inner, w->StandardScrollBar(sbVertical)));
      Desktop->Insert(w);
    }
  }
  ~Bench() { app.Done(); }
};

void DrawDesktopWithFiveWindows(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    b.app.Redraw();
    screen::Flush();
  }
}
BENCHMARK(DrawDesktopWithFiveWindows)->Unit(benchmark::kMicrosecond);

void KeyToRedrawnScreen(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    // F6 brings another window to the front: the desktop is redrawn.
    pc::bios::PushKey(pc::State(), kbF6);
    TEvent e;
    do {
      b.app.GetEvent(e);
    } while (e.what == evNothing);
    b.app.HandleEvent(e);
    screen::Flush();
  }
}
BENCHMARK(KeyToRedrawnScreen)->Unit(benchmark::kMicrosecond);

void IdleEventLoop(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    auto wall_start = std::chrono::steady_clock::now();
    std::clock_t cpu_start = std::clock();
    TEvent e;
    while (std::chrono::steady_clock::now() - wall_start < std::chrono::milliseconds(500))
      b.app.GetEvent(e);
    double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
  }
}
BENCHMARK(IdleEventLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
