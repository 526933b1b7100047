// A new machine in a fresh temporary directory, for tests.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "pc/machine/machine.h"
#include "pc/machine/setup.h"

namespace pc::testing {

// Creates and opens it; throws std::runtime_error when it cannot.
std::unique_ptr<Machine> CreateTemporaryMachine(const NewMachineOptions& options,
                                                const std::string& prefix,
                                                std::filesystem::path& dir);

}  // namespace pc::testing
