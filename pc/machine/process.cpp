/*
 * Builds the one Process object of a running program and hands it out through Current. When
 * PC_MACHINE is set, Start opens that machine and takes the path, tail, DOS environment, nesting
 * and redirections from the other variables its parent set; otherwise it makes a transient machine
 * and derives them from the command line. Start or StartWith must come before Current, which
 * aborts without them. Stop destroys the object together with its Machine.
 */
#include "pc/machine/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pc/machine/cp437.h"

namespace pc {
namespace fs = std::filesystem;

namespace {
// Filled only at the end of Start and StartWith, so Started is false during the set-up.
std::unique_ptr<Process> g_process;

// Unset and empty look the same to callers: an empty PC_MACHINE also leads to a transient machine.
std::string HostEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// "5" and "5:2" both give 5; an empty value, "5x" and "-3" give -1, no redirection.
int FdFromEnv(const char* name) {
  std::string v = HostEnv(name);
  if (v.empty()) return -1;
  char* end = nullptr;
  long fd = std::strtol(v.c_str(), &end, 10);
  return ((*end == '\0' || *end == ':') && fd >= 0) ? static_cast<int>(fd) : -1;
}

// A program started by hand with PC_MACHINE is the first of its chain.
int NestingFromEnv() {
  // "3" gives 3; empty, "0" and "3x" give 1. The cap comes before the narrowing, so "5000" gives
  // 1000.
  std::string v = HostEnv(env::kNesting);
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || n < 1) return 1;
  return static_cast<int>(std::min(n, 1000L));  // beyond any limit
}
}  // namespace

// Joins the entries with newlines. Control bytes and '%' become %XX, so a newline inside an entry
// cannot pass for a separator: "A=1%" and "B=2" give "A=1%25", a newline and "B=2".
std::string EncodeEnvironment(const std::vector<std::string>& entries) {
  std::string out;
  for (const std::string& e : entries) {
    if (!out.empty()) out += '\n';
    for (char c : e) {
      // Unsigned, so that code page 437 bytes from 0x80 up do not compare as negative and get
      // escaped.
      auto b = static_cast<uint8_t>(c);
      if (b < 0x20 || c == '%') {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", b);
        out += buf;
      } else {
        out += c;
      }
    }
  }
  return out;
}

// Undoes EncodeEnvironment. A '%' without two characters after it is kept as it stands.
std::vector<std::string> DecodeEnvironment(const std::string& encoded) {
  std::vector<std::string> out;
  if (encoded.empty()) return out;
  std::string cur;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    char c = encoded[i];
    if (c == '\n') {
      out.push_back(cur);
      cur.clear();
    } else if (c == '%' && i + 2 < encoded.size()) {
      cur += static_cast<char>(std::strtol(encoded.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      cur += c;
    }
  }
  // No newline follows the last entry, so it is added here.
  out.push_back(cur);
  return out;
}

fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

namespace {
// Where the programs lie: PC_BINDIR, else beside this program (the build
// tree), else where an installed pc has them.
fs::path ProgramDir() {
  std::string bindir = HostEnv(env::kBindir);
  if (!bindir.empty()) return bindir;
  fs::path here = ExecutableDir();
  std::error_code ec;
  fs::path installed = (here / PC_PROGRAMS_FROM_BINDIR).lexically_normal();
  // The "command" program serves as the marker: the installed place is chosen only if it has one
  // and this directory has none.
  if (!fs::exists(here / "command", ec) && fs::exists(installed / "command", ec)) return installed;
  return here;
}
}  // namespace

void Process::Start(int argc, char** argv) {
  auto p = std::unique_ptr<Process>(new Process);
  p->bindir_ = ProgramDir();
  std::string error;
  std::string machine_dir = HostEnv(env::kMachine);
  if (!machine_dir.empty()) {
    p->machine_ = Machine::Open(machine_dir, error);
    if (!p->machine_) {
      std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "pc", error.c_str());
      std::exit(1);
    }
    p->program_path_ = HostEnv(env::kProgram);
    p->tail_ = HostEnv(env::kTail);
    p->environment_ = DecodeEnvironment(HostEnv(env::kDosEnv));
    p->nesting_ = NestingFromEnv();
    p->redirect_in = FdFromEnv(env::kStdin);
    p->redirect_out = FdFromEnv(env::kStdout);
    // "FD:DRIVE" for a redirected output file.
    std::string out = HostEnv(env::kStdout);
    // "7:2" means descriptor 7 on drive 2, C:. Without a colon the drive stays -1.
    if (auto colon = out.find(':'); colon != std::string::npos)
      p->redirect_out_drive = std::atoi(out.c_str() + colon + 1);
    // Handed down once; our own children get theirs from the handle table.
    for (int fd : {p->redirect_in, p->redirect_out})
      if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  } else {
    p->machine_ = Machine::CreateTransient(error);
    if (!p->machine_) {
      std::fprintf(stderr, "%s: %s\n", argc > 0 ? argv[0] : "pc", error.c_str());
      std::exit(1);
    }
    // Started from a Linux shell: the arguments are the tail, the host path
    // of the program its own DOS path.
    std::string path = "C:";
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Fits the transient machine, whose C: is the host root: /usr/bin/edit becomes
    // C:\USR\BIN\EDIT.
    for (char c : cp437::FromUtf8(exe.string())) path += c == '/' ? '\\' : c;
    p->program_path_ = cp437::ToUpper(path);
    p->nesting_ = 1;
    // Each argument gets a blank before it, the first too: a and b give " a b".
    for (int i = 1; i < argc; ++i) {
      p->tail_ += ' ';
      p->tail_ += cp437::FromUtf8(argv[i]);
    }
    for (const auto& [k, v] : p->machine_->config().environment)
      p->environment_.push_back(cp437::FromUtf8(cp437::ToUpper(k) + "=" + v));
    // Hand the transient machine to children.
    setenv(env::kMachine, p->machine_->dir().c_str(), 1);
  }
  // The numbers hold for this process only; a child inheriting the variables would take them for
  // its own redirections.
  unsetenv(env::kStdin);
  unsetenv(env::kStdout);
  g_process = std::move(p);
}

// Reads none of the parent's variables but PC_BINDIR; nesting stays 0 and nothing is redirected.
void Process::StartWith(std::unique_ptr<Machine> machine, std::vector<std::string> environment,
                        std::string program_path, std::string tail) {
  auto p = std::unique_ptr<Process>(new Process);
  p->machine_ = std::move(machine);
  p->bindir_ = ProgramDir();
  p->environment_ = std::move(environment);
  p->program_path_ = std::move(program_path);
  p->tail_ = std::move(tail);
  g_process = std::move(p);
}

bool Process::Started() { return g_process != nullptr; }

Process& Process::Current() {
  if (!g_process) {
    std::fprintf(stderr, "pc: platform used before Process::Start\n");
    std::abort();
  }
  return *g_process;
}

// A transient machine's directory goes with the object.
void Process::Stop() { g_process.reset(); }

}  // namespace pc
