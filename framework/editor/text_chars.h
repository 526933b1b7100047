// Character classes of the editor's text (CP437).
#pragma once

namespace fw::text {

inline bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Letters (the CP437 ones too), digits and the underscore make words.
inline bool IsWordChar(char ch) {
  auto c = static_cast<unsigned char>(ch);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

// Only a to z are folded: umlauts must match as they are.
inline char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace fw::text
