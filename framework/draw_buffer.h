// A line of cells (character and attribute) that a view fills and writes.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {

inline constexpr int kMaxViewWidth = 132;

// Cells as the video memory has them: character low, attribute high.
inline uint16_t Cell(uint8_t ch, uint8_t attr) { return static_cast<uint16_t>(attr << 8 | ch); }

// Width of a text with "~" hot-letter marks, without the marks.
int CStrLen(std::string_view s);
// The hot letter of "~O~pen" in upper case, or 0.
char HotKey(std::string_view s);

class TDrawBuffer {
 public:
  // `count` times `c` from `indent`; attribute 0 keeps the one there.
  void MoveChar(int indent, char c, uint8_t attr, int count);
  // The text from `indent`; returns its width.
  int MoveStr(int indent, std::string_view s, uint8_t attr);
  // A text with "~" marks: the low byte of `attrs` for normal characters,
  // the high byte between the marks.
  int MoveCStr(int indent, std::string_view s, uint16_t attrs);
  void MoveBuf(int indent, const uint16_t* cells, int count);
  void PutAttribute(int indent, uint8_t attr);
  void PutChar(int indent, char c);

  const uint16_t* data() const { return data_; }
  uint16_t* data() { return data_; }
  uint16_t operator[](int i) const { return data_[i]; }

 private:
  uint16_t data_[kMaxViewWidth]{};
};

}  // namespace fw
