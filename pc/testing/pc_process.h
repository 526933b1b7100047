// The `pc` tool as a child of the test: started with its arguments, its
// output read and its end waited for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pc::testing {

struct RunResult {
  int exit_code = -1;
  bool timed_out = false;
  std::string errors;  // what pc wrote on stderr
};

class PcProcess {
 public:
  explicit PcProcess(const std::vector<std::string>& args);
  // Ends pc if nobody waited for it.
  ~PcProcess();
  PcProcess(const PcProcess&) = delete;
  PcProcess& operator=(const PcProcess&) = delete;

  // Reads what pc writes (stdout into `out`) until it ends; once only.
  RunResult Wait(std::string* out = nullptr);
  // A signal for pc, which passes it on to the program it runs; safe while
  // another thread waits, and after the end.
  void Signal(int signal);

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  int out_ = -1, err_ = -1;
  bool waited_ = false;
};

}  // namespace pc::testing
