// Help files for the tests: the German sample compiled, and files put into
// the test's machine.
#pragma once

#include <string>
#include <string_view>

#include "framework/help/help_file.h"

namespace fw::testing {

std::string SampleSource();  // UTF-8
std::string SampleFile();    // the compiled bytes
// Writes `bytes` as a DOS file of the test's machine.
void PutFile(std::string_view dosName, std::string_view bytes);
// The help file on a stream opened for reading, as an application opens it.
THelpFile* OpenHelpFile(std::string_view dosName);

}  // namespace fw::testing
