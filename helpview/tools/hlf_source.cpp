#include "helpview/tools/hlf_source.h"

#include "helpview/colour_markers.h"
#include "helpview/help_lines.h"
#include "pc/machine/cp437.h"

namespace helpview {

namespace {

// Blanks after a text line up to the page width, as shown with its markers out.
void Pad(std::string& line) {
  // Text lines only: comments and the end line keep their bytes, and so does
  // a line of the comment marker alone, which padding would turn into text.
  if ((!line.empty() && line[0] == '{') || IsEndLine(line) || line == CommentMarker) return;
  for (;;) {
    HelpEntry shown(line);
    uint16_t colour = 0;
    ApplyColourMarkers(shown, colour);
    if (shown.size() >= kShownWidth || line.size() >= kEntryLength) return;
    line += ' ';
  }
}

}  // namespace

std::optional<std::string> HlfFromUtf8(std::string_view utf8, std::string& error) {
  std::string out, current;
  int line = 1;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (utf8[pos] == '\r' && pos + 1 < utf8.size() && utf8[pos + 1] == '\n') ++pos;
    if (utf8[pos] == '\n') {
      Pad(current);
      out += current + "\r\n";
      current.clear();
      ++line;
      ++pos;
      continue;
    }
    auto c = pc::cp437::DecodeUtf8(utf8, pos);
    auto code = c ? pc::cp437::FromUnicode(*c) : std::nullopt;
    if (!code) {
      error = "line " + std::to_string(line) + ": not a code page 437 character";
      return std::nullopt;
    }
    current += static_cast<char>(*code);
  }
  Pad(current);
  return out + current;
}

}  // namespace helpview
