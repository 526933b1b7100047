// Fuzz target of the terminal key decoder: the first byte chooses the
// decoder's options, then come chunks (a length byte, a gap in milliseconds,
// the bytes). Whatever arrives, mouse reports stay on the screen's cells
// with the driver's buttons, and nothing stays pending once its time is up.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "pc/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace pc::terminal;
  if (size == 0) return 0;
  DecoderOptions options;
  options.keys_apart = data[0] & 1;
  if (data[0] & 2) options.charset = Charset::Named("ISO-8859-1");
  KeyDecoder decoder(options);
  std::vector<InputEvent> out;
  int64_t now = 1000;
  std::size_t pos = 1;
  while (pos + 2 <= size) {
    const std::size_t length = std::min<std::size_t>(data[pos], size - pos - 2);
    now += data[pos + 1];
    decoder.Tick(now, out);
    decoder.Feed(fuzz::Bytes(data + pos + 2, length), now, out);
    if (auto deadline = decoder.Deadline()) FUZZ_CHECK(*deadline >= now);
    pos += 2 + length;
  }
  if (auto deadline = decoder.Deadline()) decoder.Tick(*deadline, out);
  FUZZ_CHECK(!decoder.Deadline());
  decoder.Flush(out);
  for (const InputEvent& e : out) {
    if (e.kind != InputEvent::Kind::kMouse) continue;
    FUZZ_CHECK(e.column >= 0 && e.row >= 0);
    FUZZ_CHECK((e.buttons & ~7) == 0);
  }
  return 0;
}
