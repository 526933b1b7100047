#include "helpview/help_loader.h"

namespace helpview {

pc::dos::Error LoadHelpText(LineSource& source, HelpText& text) {
  HelpLines& lines = text.lines;
  lines.Clear();
  int read = 0;
  std::string line;
  while (read < kMaxReadLines) {
    if (auto e = source.ReadLine(line, kEntryLength); e != pc::dos::Error::kNone) return e;
    ++read;
    HelpEntry& entry = lines.At(read);
    entry = std::string_view(line);
    // The end test looks at the line as read, before a comment is marked.
    bool end_line = IsEndLine(entry);
    if (entry.Nth(1) == '{') entry = CommentMarker;
    if (end_line) break;
  }

  // The ten blank entries after the last line read take part in the
  // compaction, so a file always ends in at least ten blank lines.
  int kept = 0;
  for (int i = 1; i <= read + kBlankFill; ++i) {
    if (lines[i] == CommentMarker) continue;
    ++kept;
    if (kept != i) lines.At(kept) = lines[i];
  }
  for (int i = kept + 1; i <= read + kBlankFill; ++i) lines.At(i) = HelpEntry();
  text.LineCount = static_cast<int16_t>(kept + 1);
  return pc::dos::Error::kNone;
}

}  // namespace helpview
