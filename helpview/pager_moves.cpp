#include "helpview/pager_moves.h"

#include <algorithm>

namespace helpview {
namespace {

int Down(int top, const HelpText& text) {
  top = std::min<int>(top, text.LineCount) + 1;
  // The end line is never shown as the last row of a page.
  if (IsEndLine(text.lines[top + kPageRows - 1])) --top;
  return top;
}

int PageDown(int top, const HelpText& text) {
  int next = top + kPageStep;
  for (int i = next; i < next + kPageRows; ++i)
    if (IsEndLine(text.lines[i])) return std::max(1, i - kPageRows);
  // No end mark ahead: stay within the table, and never page backwards
  // from a page that Down took further.
  if (next > kLastPageTop) next = std::max(top, kLastPageTop);
  return next;
}

}  // namespace

std::optional<int16_t> TopLineAfter(uint16_t key_scan, int16_t TopLine, const HelpText& text) {
  int top = TopLine;
  switch (key_scan) {
    case scan::kUp:
      top = std::max(1, top - 1);
      break;
    case scan::kDown:
      top = Down(top, text);
      break;
    case scan::kPgUp:
      top = std::max(1, top - kPageStep);
      break;
    case scan::kPgDn:
      top = PageDown(top, text);
      break;
    default:
      return std::nullopt;
  }
  return static_cast<int16_t>(top);
}

}  // namespace helpview
