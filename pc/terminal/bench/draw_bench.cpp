// Bytes and time per frame: paging through help pages (only the text
// changes) against drawing the whole screen every frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pc/terminal/screen_diff.h"
#include "pc/terminal/tests/help_page.h"

namespace pc::terminal {
namespace {

struct Pages {
  std::vector<std::vector<uint8_t>> video;
  std::unique_ptr<TerminalState> shown = std::make_unique<TerminalState>();
  Pages() {
    std::memset(static_cast<void*>(shown.get()), 0, sizeof(TerminalState));
    for (int page = 1; page <= 8; ++page) {
      video.emplace_back(25 * kColumns * 2);
      testing::HelpPage(video.back(), page);
    }
  }
  ScreenImage Image(std::size_t page) const {
    ScreenImage img;
    img.cells = video[page % video.size()];
    img.cursor_visible = false;
    return img;
  }
};

void Run(benchmark::State& state, bool full) {
  Pages pages;
  std::string out;
  std::size_t page = 0, bytes = 0;
  for (auto _ : state) {
    if (full) pages.shown->valid = 0;
    out.clear();
    Draw(pages.Image(page++), *pages.shown, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_HelpPaging(benchmark::State& state) { Run(state, false); }
void BM_FullRedraw(benchmark::State& state) { Run(state, true); }

void BM_UnchangedScreen(benchmark::State& state) {
  Pages pages;
  std::string out;
  Draw(pages.Image(0), *pages.shown, out);
  for (auto _ : state) {
    out.clear();
    Draw(pages.Image(0), *pages.shown, out);
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_HelpPaging);
BENCHMARK(BM_FullRedraw);
BENCHMARK(BM_UnchangedScreen);

}  // namespace
}  // namespace pc::terminal
