// What `COMMAND /C cd\` costs end to end: a program of the machine runs
// COMSPEC with the tail "/C cd\" (as DosCommand does) and waits for it. The
// cost is the difference between the caller with that exec and the caller
// alone; the plain `pc run` of the command processor is given as well.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kBin = PC_BENCH_BINDIR;

int Spawn(std::vector<std::string> args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WEXITSTATUS(status);
}

fs::path Machine() {
  static fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("velk-command-bench-" + std::to_string(getpid()));
    Spawn({(kBin / "pc").string(), "new", d.string()});
    fs::create_directories(d / "c" / "MENU");
    return d;
  }();
  return dir;
}

void RunInMachine(benchmark::State& state, std::vector<std::string> program) {
  std::vector<std::string> args = {
      (kBin / "pc").string(), "run", Machine().string(), "--cwd", "C:\\MENU", "--"};
  args.insert(args.end(), program.begin(), program.end());
  for (auto _ : state)
    if (Spawn(args) != 0) state.SkipWithError("the program failed");
}

void BM_CallerAlone(benchmark::State& state) { RunInMachine(state, {"pc-probe", "exit 0"}); }
BENCHMARK(BM_CallerAlone)->Unit(benchmark::kMillisecond);

void BM_CallerRunningCommandSlashCCdRoot(benchmark::State& state) {
  RunInMachine(state, {"pc-probe", "exec C:\\COMMAND.COM /C cd\\"});
}
BENCHMARK(BM_CallerRunningCommandSlashCCdRoot)->Unit(benchmark::kMillisecond);

void BM_PcRunOfCommandSlashCCdRoot(benchmark::State& state) {
  RunInMachine(state, {"command", "/C", "cd\\"});
}
BENCHMARK(BM_PcRunOfCommandSlashCCdRoot)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::error_code ec;
  fs::remove_all(Machine(), ec);
  return 0;
}
