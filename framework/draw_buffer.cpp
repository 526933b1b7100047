/*
 * Writes characters and attributes into one line of cells, which a view then puts on the screen.
 * The writing methods clip to columns 0 to kMaxViewWidth - 1, so a caller may start left of the
 * line or run past its end.
 */
#include "framework/draw_buffer.h"

#include "framework/event.h"

namespace fw {

// "~N~ame" gives 4.
int CStrLen(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (c != '~') ++n;
  return n;
}

char HotKey(std::string_view s) {
  auto p = s.find('~');
  // A mark at the very end has no letter behind it and gives 0.
  return p != std::string_view::npos && p + 1 < s.size() ? UpCase(s[p + 1]) : 0;
}

void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    // Columns left of the line are passed over but still counted: indent -2 with count 5 fills
    // columns 0 to 2.
    if (i < 0) continue;
    uint8_t a = attr ? attr : static_cast<uint8_t>(data_[i] >> 8);
    data_[i] = Cell(static_cast<uint8_t>(c), a);
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view s, uint8_t attr) {
  int i = indent;
  for (char c : s) {
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      uint8_t a = attr ? attr : static_cast<uint8_t>(data_[i] >> 8);
      data_[i] = Cell(static_cast<uint8_t>(c), a);
    }
    ++i;
  }
  // This is the full length even if the text was clipped; MoveCStr returns the columns it
  // advanced, which end at kMaxViewWidth.
  return static_cast<int>(s.size());
}

int TDrawBuffer::MoveCStr(int indent, std::string_view s, uint16_t attrs) {
  int i = indent;
  bool hot = false;
  for (char c : s) {
    if (c == '~') {
      hot = !hot;
      continue;
    }
    if (i >= kMaxViewWidth) break;
    if (i >= 0)
      data_[i] = Cell(static_cast<uint8_t>(c), static_cast<uint8_t>(hot ? attrs >> 8 : attrs));
    ++i;
  }
  return i - indent;
}

void TDrawBuffer::MoveBuf(int indent, const uint16_t* cells, int count) {
  for (int i = 0; i < count && indent + i < kMaxViewWidth; ++i)
    if (indent + i >= 0) data_[indent + i] = cells[i];
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth)
    data_[indent] = static_cast<uint16_t>((data_[indent] & 0xFF) | attr << 8);
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < kMaxViewWidth)
    data_[indent] = static_cast<uint16_t>((data_[indent] & 0xFF00) | static_cast<uint8_t>(c));
}

}  // namespace fw
