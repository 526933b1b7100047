// The machine's pc (boot or run) on a pseudo-terminal of its own: what the
// terminal front end writes comes out of `fd()`, what is written there is
// typed.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pc_serve {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
  bool operator==(const TerminalSize&) const = default;
};

class PtyMachine {
 public:
  // Runs `argv` (argv[0] a path) as the session leader of a new
  // pseudo-terminal of `size` in raw mode, its environment changed by
  // `env` (an empty value unsets). Null after saying why in `error`.
  static std::unique_ptr<PtyMachine> Start(
      const std::vector<std::string>& argv,
      const std::vector<std::pair<std::string, std::string>>& env, TerminalSize size,
      std::string& error);
  ~PtyMachine();
  PtyMachine(const PtyMachine&) = delete;
  PtyMachine& operator=(const PtyMachine&) = delete;

  int fd() const { return fd_; }
  pid_t pid() const { return pid_; }
  TerminalSize size() const { return size_; }
  // The terminal's new size: the programs on it see SIGWINCH.
  void Resize(TerminalSize size);
  // Asks the machine to end (SIGTERM); its pc gives the terminal back and
  // ends its programs.
  void End();

 private:
  PtyMachine(int fd, pid_t pid, TerminalSize size) : fd_(fd), pid_(pid), size_(size) {}
  int fd_;
  pid_t pid_;
  TerminalSize size_;
};

}  // namespace pc_serve
