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

// Eight prepared help pages and the terminal state they are drawn against. The state outlives a
// frame, so each Draw works from what the previous one left.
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
  // Any page number will do: it wraps, so 8 gives the first page again.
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
    // The one difference between the two benchmarks: with valid cleared before every frame, Draw
    // cannot build on the previous one.
    if (full) pages.shown->valid = 0;
    out.clear();
    Draw(pages.Image(page++), *pages.shown, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // An average over the frames, so runs with different iteration counts compare.
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

void BM_HelpPaging(benchmark::State& state) { Run(state, false); }
void BM_FullRedraw(benchmark::State& state) { Run(state, true); }

void BM_UnchangedScreen(benchmark::State& state) {
  Pages pages;
  std::string out;
  // Drawn once before timing, so the loop measures only frames equal to what is already shown.
  Draw(pages.Image(0), *pages.shown, out);
  for (auto _ : state) {
    out.clear();
    Draw(pages.Image(0), *pages.shown, out);
    benchmark::DoNotOptimize(out.data());
  }
}

// A window of text lines moving up one line a frame, as TEXT scrolls.
void BM_LineScrolling(benchmark::State& state) {
  std::vector<uint8_t> video(25 * kColumns * 2);
  auto shown = std::make_unique<TerminalState>();
  std::memset(static_cast<void*>(shown.get()), 0, sizeof(TerminalState));
  std::string out;
  std::size_t bytes = 0;
  int first = 0;
  auto fill = [&] {
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < kColumns; ++x) {
        std::size_t at = static_cast<std::size_t>((y * kColumns + x) * 2);
        // The moving window is rows 2 to 22 and columns 1 to 78; the border around it is the same
        // in every frame.
        bool inside = y >= 2 && y < 23 && x > 0 && x < 79;
        // The text depends on first + y, so it moves up a row a frame: row 10 at first = 0 and row
        // 9 at first = 1 both use 10. The shift changes every six columns, giving words of five
        // equal letters after a space.
        uint32_t word = static_cast<uint32_t>(first + y) * 2654435761u >> (x / 6 % 8);
        video[at] = inside ? static_cast<uint8_t>(x % 6 == 0 ? ' ' : 'a' + word % 26) : 0xB0;
        video[at + 1] = inside ? 0x1E : 0x71;
      }
  };
  fill();
  ScreenImage img;
  img.cells = video;
  img.cursor_visible = false;
  // The first full picture stays out of the time and the byte count, which then cover scrolling
  // steps alone.
  Draw(img, *shown, out);
  for (auto _ : state) {
    ++first;
    fill();
    out.clear();
    Draw(img, *shown, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_HelpPaging);
BENCHMARK(BM_LineScrolling);
BENCHMARK(BM_FullRedraw);
BENCHMARK(BM_UnchangedScreen);

}  // namespace
}  // namespace pc::terminal
