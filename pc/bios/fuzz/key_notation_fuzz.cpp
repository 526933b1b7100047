// Fuzz target of the key notation of `pc run --keys` and `pc keys`: any
// bytes as notation. Each key it yields is written back by Format into
// notation that gives the same key.
#include <string>

#include "fuzz/fuzz_support.h"
#include "pc/bios/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using pc::keys::Step;
  std::string error;
  auto steps = pc::keys::Parse(fuzz::Bytes(data, size), error);
  if (!steps) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const Step& step : *steps) {
    if (step.kind == Step::Kind::kWait) FUZZ_CHECK(step.ms >= 0);
    if (step.kind != Step::Kind::kKey) continue;
    const std::string notation = pc::keys::Format(step.key.code);
    auto back = pc::keys::Parse(notation, error);
    FUZZ_CHECK(back && back->size() == 1);
    FUZZ_CHECK(back->front().kind == Step::Kind::kKey);
    FUZZ_CHECK(back->front().key.code == step.key.code);
  }
  return 0;
}
