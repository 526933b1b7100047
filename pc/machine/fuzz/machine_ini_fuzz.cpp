// Fuzz target of machine.ini: any bytes as the file's text. A text that
// parses serializes into one that parses to the same configuration.
#include <string>

#include "fuzz/fuzz_support.h"
#include "pc/machine/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(fuzz::Bytes(data, size));
  std::string error;
  auto config = pc::MachineConfig::Parse(text, "/machine", error);
  if (!config) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const std::string written = config->Serialize();
  auto again = pc::MachineConfig::Parse(written, "/elsewhere", error);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->Serialize() == written);
  return 0;
}
