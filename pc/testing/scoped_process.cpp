/*
 * Makes the calling test the process C:\TEST.EXE of a temporary machine for as long as the object
 * lives, then closes its files, stops the process and deletes the directory.
 */
#include "pc/testing/scoped_process.h"

#include "pc/dos/file.h"
#include "pc/machine/machine.h"
#include "pc/machine/process.h"
#include "pc/testing/temporary_machine.h"

namespace pc::testing {

ScopedProcess::ScopedProcess(const NewMachineOptions& options,
                             std::vector<std::string> environment) {
  auto machine = CreateTemporaryMachine(options, "velk-unit", dir_);
  Process::StartWith(std::move(machine), std::move(environment), "C:\\TEST.EXE", "");
}

ScopedProcess::~ScopedProcess() {
  dos::CloseAll();
  Process::Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace pc::testing
