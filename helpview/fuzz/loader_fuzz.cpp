// Fuzz target of the help file tables: arbitrary lines through the loader,
// the colour markers and every page move. Lines are split at CR; any other
// byte, LF and Ctrl-Z included, stays in its line, a superset of what the
// text reader yields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "helpview/colour_markers.h"
#include "helpview/help_loader.h"
#include "helpview/pager_moves.h"
#include "helpview/tests/memory_lines.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace helpview;
  std::vector<std::string> file(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\r') {
      file.emplace_back();
    } else {
      file.back() += static_cast<char>(data[i]);
    }
  }
  testing::MemoryLines source(file);
  static HelpText text;  // large: kept off the stack
  Check(LoadHelpText(source, text) == pc::dos::Error::kNone);
  Check(text.LineCount >= 1 && text.LineCount <= kTableSize);
  for (int i = 1; i <= kTableSize; ++i) {
    Check(text.lines[i].size() <= kEntryLength);
    Check(!(text.lines[i] == CommentMarker));
    if (i >= text.LineCount) Check(text.lines[i].empty());
  }

  // The input's first bytes double as keys: enough to reach every page
  // move, few enough to keep a run fast.
  const uint16_t keys[] = {scan::kUp, scan::kDown, scan::kPgUp, scan::kPgDn};
  int16_t top = 1;
  uint16_t colour = 0;
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 64); ++i) {
    auto next = TopLineAfter(keys[data[i] & 3], top, text);
    Check(next.has_value());
    Check(*next >= 1 && *next <= kTableSize + 1);
    top = *next;
    for (int row = top; row < top + kPageRows && row <= kTableSize; ++row) {
      ApplyColourMarkers(text.lines.At(row), colour);
      Check(colour <= 15);
    }
  }
  return 0;
}
