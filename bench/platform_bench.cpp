// Platform costs: starting a program through `pc run`, and the CPU a
// key-polling program burns with and without the keyboard's idle wait.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kBin = PC_BENCH_BINDIR;

// Runs args[0] as a child process and blocks until it ends, so a benchmark iteration covers the
// program's whole life. Returns the child's exit code.
int Spawn(std::vector<std::string> args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the buffers that the child copied from the benchmark process.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WEXITSTATUS(status);
}

fs::path Machine() {
  // The static initialiser runs once, on the first call; later calls return the same directory.
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("velk-bench-" + std::to_string(getpid()));
    Spawn({(kBin / "pc").string(), "new", d.string()});
    return d;
  }();
  return dir;
}

void BM_PcRunOfAProgramThatEndsAtOnce(benchmark::State& state) {
  for (auto _ : state)
    Spawn({(kBin / "pc").string(), "run", Machine().string(), "--", "pc-probe", "exit 0"});
}
BENCHMARK(BM_PcRunOfAProgramThatEndsAtOnce)->Unit(benchmark::kMillisecond);

// CPU seconds per wall second of a program polling for keys for one second.
void PollingCpu(benchmark::State& state, const char* action) {
  double cpu = 0;
  for (auto _ : state) {
    rusage before{}, after{};
    // RUSAGE_CHILDREN is a running total of children already waited for, so the run's share is the
    // difference of two readings, the second taken after Spawn has waited.
    getrusage(RUSAGE_CHILDREN, &before);
    Spawn({(kBin / "pc").string(), "run", Machine().string(), "--", "pc-probe", action});
    getrusage(RUSAGE_CHILDREN, &after);
    auto seconds = [](const rusage& r) {
      return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
             static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    cpu += seconds(after) - seconds(before);
  }
  // Each run polls for about a second, so CPU seconds per run read as a share of one core: 0.15 s
  // over 3 runs gives 5.
  state.counters["core_percent"] = 100.0 * cpu / static_cast<double>(state.iterations());
}
void BM_KeyPollingWithIdleWait(benchmark::State& s) { PollingCpu(s, "poll 1000"); }
void BM_KeyPollingWithoutIdleWait(benchmark::State& s) { PollingCpu(s, "spin 1000"); }
BENCHMARK(BM_KeyPollingWithIdleWait)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyPollingWithoutIdleWait)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  // The error_code overload does not throw, so a failed removal leaves the exit code at 0.
  fs::remove_all(Machine(), ec);
  return 0;
}
