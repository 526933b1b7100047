/*
 * Makes a uniquely named directory under TMPDIR, or /tmp when that is unset or empty, then creates
 * a machine in it and opens it.
 */
#include "pc/testing/temporary_machine.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace pc::testing {

std::unique_ptr<Machine> CreateTemporaryMachine(const NewMachineOptions& options,
                                                const std::string& prefix,
                                                std::filesystem::path& dir) {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  // mkdtemp writes the unique name over the X's in templ itself, so the path is taken from templ
  // only afterwards.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary directory");
  dir = templ;
  std::string error;
  if (!CreateMachine(dir, options, error)) throw std::runtime_error(error);
  auto machine = Machine::Open(dir, error);
  if (!machine) throw std::runtime_error(error);
  return machine;
}

}  // namespace pc::testing
