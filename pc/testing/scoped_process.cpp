#include "pc/testing/scoped_process.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "pc/dos_file.h"
#include "pc/machine.h"
#include "pc/process.h"

namespace pc::testing {

ScopedProcess::ScopedProcess(const NewMachineOptions& options, std::vector<std::string> environment) {
  const char* tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/velk-unit-XXXXXX";
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
  dir_ = templ;
  std::string error;
  if (!CreateMachine(dir_, options, error)) throw std::runtime_error(error);
  auto machine = Machine::Open(dir_, error);
  if (!machine) throw std::runtime_error(error);
  Process::StartWith(std::move(machine), std::move(environment), "C:\\TEST.EXE", "");
}

ScopedProcess::~ScopedProcess() {
  dos::CloseAll();
  Process::Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace pc::testing
