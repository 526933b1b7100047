// Loading a help file into the line table: the 400-line limit, comment
// lines, the end line, the blank fill and the compaction. The lines come
// from a LineSource so the table rules stand apart from the file reading.
#pragma once

#include <cstddef>
#include <string>

#include "helpview/help_lines.h"
#include "pc/dos/error.h"

namespace helpview {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line, of which only the first `max_length` characters are kept
  // (the rest of it is skipped); past the end, empty lines.
  virtual pc::dos::Error ReadLine(std::string& line, std::size_t max_length) = 0;
};

// Fills `text` from `source`. A read error stops the load at once and is
// returned; the table then holds what was read so far.
pc::dos::Error LoadHelpText(LineSource& source, HelpText& text);

}  // namespace helpview
