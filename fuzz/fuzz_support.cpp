#include "fuzz/fuzz_support.h"

#include "pc/dos/file.h"
#include "pc/testing/scoped_process.h"

namespace fuzz {

void StartMachine() {
  // Made once: a machine per input would cost more than the reader.
  static pc::testing::ScopedProcess process;
}

void PutDosFile(std::string_view dos_name, std::string_view bytes) {
  StartMachine();
  auto handle = pc::dos::Create(dos_name);
  FUZZ_CHECK(static_cast<bool>(handle));
  auto written = pc::dos::Write(*handle, bytes.data(), static_cast<uint32_t>(bytes.size()));
  FUZZ_CHECK(written && *written == bytes.size());
  FUZZ_CHECK(pc::dos::Close(*handle) == pc::dos::Error::kNone);
}

}  // namespace fuzz
