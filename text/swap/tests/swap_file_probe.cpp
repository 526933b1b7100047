// swap-file-probe: stands in for the command processor in the tests. It
// looks at the swap file of its parent while the parent is swapped out and
// writes to C:\PROBE.TXT the top screen row, the file's attributes and
// size, and to C:\PROBE.BIN its bytes. With the command "spoil" it cuts
// the swap file to nothing instead, so that the image cannot come back.
#include <string>
#include <vector>

#include "pc/bios/screen_text.h"
#include "pc/bios/video.h"
#include "pc/dos/env.h"
#include "pc/dos/file.h"
#include "pc/runtime/runtime.h"

namespace {

namespace dos = pc::dos;

void WriteWhole(const char* path, const std::string& bytes) {
  auto out = dos::Create(path);
  if (!out) return;
  // The test checks the file this leaves.
  dos::IgnoreError(dos::Write(*out, bytes.data(), static_cast<uint32_t>(bytes.size())));
  dos::IgnoreError(dos::Close(*out));
}

std::string ReadWhole(dos::Handle h) {
  std::string bytes;
  std::vector<char> piece(4096);
  for (;;) {
    auto got = dos::Read(h, piece.data(), static_cast<uint32_t>(piece.size()));
    if (!got || *got == 0) return bytes;
    bytes.append(piece.data(), *got);
  }
}

int Body() {
  const std::string swap_path = dos::GetEnv("TEMP") + "\\MENUSWAP.$$$";
  const bool spoil = dos::CommandTail().ends_with("spoil");
  auto h = dos::Open(swap_path, spoil ? dos::Access::kWrite : dos::Access::kRead);
  if (!h) return 1;
  if (spoil) {
    dos::IgnoreError(dos::Write(*h, nullptr, 0));
    dos::IgnoreError(dos::Close(*h));
    return 0;
  }
  const std::string bytes = ReadWhole(*h);
  dos::IgnoreError(dos::Close(*h));
  auto attributes = dos::GetAttributes(swap_path);
  const std::string top_row = pc::ScreenRows(pc::bios::VisiblePage(), 1)[0];
  WriteWhole("C:\\PROBE.TXT", top_row + "\r\n" + std::to_string(attributes ? *attributes : -1) +
                                  "\r\n" + std::to_string(bytes.size()) + "\r\n");
  WriteWhole("C:\\PROBE.BIN", bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
