// The line table of a help file: the entries as loaded, numbered from 1,
// and LineCount, the bound of the Down key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/machine/pstring.h"

namespace helpview {

// Of each file line the first 58 characters are kept.
inline constexpr std::size_t kEntryLength = 58;
// At most 400 lines are read (comments and the end line included) ...
inline constexpr int kMaxReadLines = 400;
// ... then 10 blank lines belong to the text, and one blank entry follows.
inline constexpr int kBlankFill = 10;
inline constexpr int kTableSize = kMaxReadLines + kBlankFill + 1;

using HelpEntry = pc::PString<kEntryLength>;

// Stands for a comment line until the compaction drops it.
inline constexpr std::string_view CommentMarker = "\x02";
inline constexpr std::string_view kEndLineMark = "ENDOFHLF";

class HelpLines {
 public:
  // Entry `index`, 1-based; an index outside the table reads as a blank line.
  const HelpEntry& operator[](int index) const;
  // For the loader and the colour markers; `index` must lie in 1..kTableSize.
  HelpEntry& At(int index);
  void Clear();

 private:
  std::array<HelpEntry, kTableSize> entries_;
};

struct HelpText {
  HelpLines lines;
  // Kept entries plus one.
  int16_t LineCount = 0;
};

// The end mark: the first eight characters are "ENDOFHLF" (case matters).
inline bool IsEndLine(std::string_view entry) { return entry.substr(0, 8) == kEndLineMark; }

}  // namespace helpview
