// Fuzz target of the unpacker's entry-name checks: any bytes as an archive
// entry's name. An accepted name is a path of plain components below the
// current directory, and nothing on the way to it opens a DOS device; a
// refused one has no components.
#include "fuzz/fuzz_support.h"
#include "outside/unzip/entry_name.h"
#include "pc/dos/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace unpacker;
  const EntryPath path = CheckEntryName(fuzz::Bytes(data, size));
  FUZZ_CHECK(!RefusalText(path.refusal).empty() || path.refusal == Refusal::kNone);
  if (path.refusal != Refusal::kNone) {
    FUZZ_CHECK(path.components.empty());
    return 0;
  }
  FUZZ_CHECK(!path.components.empty() || path.directory);
  fuzz::StartMachine();
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    const std::string& c = path.components[i];
    FUZZ_CHECK(!c.empty() && c != "." && c != "..");
    FUZZ_CHECK(c.find_first_of("/\\:") == std::string::npos);
    FUZZ_CHECK(pc::dos::DeviceOfPath(DosPath(path.components, i + 1)) == pc::dos::Device::kNone);
  }
  const std::string dos = DosPath(path.components, path.components.size());
  FUZZ_CHECK(CheckEntryName(path.directory ? dos + "\\" : dos).components == path.components);
  return 0;
}
