/*
 * Gives the end-to-end tests a temporary host directory, searches over the rows of the machine's
 * screen, a way to run host programs and reading and writing of whole files.
 */
#include "outside/tests/outside_machine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace outside_testing {
namespace fs = std::filesystem;

HostDir::HostDir() {
  // mkdtemp writes the chosen name over the X characters, so it needs a string it may change.
  std::string pattern = (fs::temp_directory_path() / "velk-outside-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
  path_ = pattern;
}

HostDir::~HostDir() {
  // With an error_code remove_all reports failure there, as a destructor must not throw.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

bool ScreenHas(pc::testing::TestMachine& m, std::string_view text) {
  for (const std::string& row : m.Screen())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

bool ScreenHasLine(pc::testing::TestMachine& m, std::string_view text) {
  for (std::string row : m.Screen()) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    if (row == text) return true;
  }
  return false;
}

int RunHost(const std::vector<std::string>& argv, const fs::path& cwd) {
  pid_t pid = ::fork();
  if (pid == 0) {
    // The child leaves by _exit, so it cannot run on into the test program's code or its exit
    // handlers.
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteHostFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  s << in.rdbuf();
  return s.str();
}

}  // namespace outside_testing
