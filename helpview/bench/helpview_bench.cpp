// Loading a help file of 400 lines and drawing its first page, in a machine
// of its own (the goal is under 5 ms).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "helpview/help_loader.h"
#include "helpview/help_pager.h"
#include "helpview/text_file_lines.h"
#include "pc/runtime/text_file.h"
#include "pc/testing/scoped_process.h"
#include "screenlib/screen.h"

namespace {

// 399 lines of text with markers here and there, and the end line.
void WriteHelpFile(const std::filesystem::path& host_path) {
  std::ofstream out(host_path, std::ios::binary);
  for (int i = 1; i < 400; ++i) {
    if (i % 20 == 0) out << '\xA6' << ' ';
    out << "Zeile " << i << " der Hilfe, mit etwas Text bis zur Fensterbreite.\r\n";
  }
  out << "ENDOFHLF\r\n";
}

void BM_LoadTable(benchmark::State& state) {
  pc::testing::ScopedProcess process;
  WriteHelpFile(process.c() / "BENCH.HLF");
  static helpview::HelpText text;
  for (auto _ : state) {
    pc::dos::TextReader reader;
    if (reader.Open("C:\\BENCH.HLF") != pc::dos::Error::kNone) {
      state.SkipWithError("BENCH.HLF cannot be opened");
      break;
    }
    helpview::TextFileLines lines(reader);
    benchmark::DoNotOptimize(helpview::LoadHelpText(lines, text));
  }
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMicrosecond);

// The whole start of the program up to the first page (screen saved, both
// windows, load, page 1), and the restore of the screen at its end.
void BM_StartToFirstPage(benchmark::State& state) {
  pc::testing::ScopedProcess process;
  WriteHelpFile(process.c() / "BENCH.HLF");
  static screenlib::TScreen screen;
  static helpview::THelpPager pager(screen);
  for (auto _ : state) {
    pager.Init("C:\\BENCH");
    pager.Done();
  }
}
BENCHMARK(BM_StartToFirstPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
