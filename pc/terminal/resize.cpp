#include "pc/terminal/resize.h"

#include <sys/ioctl.h>

#include <algorithm>

namespace pc::terminal {

namespace {

std::size_t Request(int rows, int columns, char* buf, std::size_t size) {
  char text[32];
  std::size_t n = 0;
  auto put = [&](char c) { text[n++] = c; };
  auto number = [&](int v) {
    char digits[8];
    int len = 0;
    do {
      digits[len++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v > 0 && len < 8);
    while (len > 0) put(digits[--len]);
  };
  put('\x1b');
  put('[');
  put('8');
  put(';');
  number(rows);
  put(';');
  number(columns);
  put('t');
  if (n > size) return 0;
  for (std::size_t i = 0; i < n; ++i) buf[i] = text[i];
  return n;
}

// The size the terminal was asked for: the rows, and at least the columns
// it had.
int AskedColumns(const TerminalState& t) { return std::max<int>(t.resized_from_width, kColumns); }

}  // namespace

void AskForRows(TerminalState& t, int rows, int width, int height, std::string& out) {
  char buf[32];
  if (height < rows) {
    if (t.resize_asked_rows == rows) return;  // asked already; it said no, or will
    if (!t.resized_from_height) {
      // The size it was last drawn at: the one the user chose, when the
      // terminal shrank under the machine (a window corner dragged).
      bool drawn = t.valid && t.height > 0;
      t.resized_from_width = static_cast<uint16_t>(drawn ? t.width : width);
      t.resized_from_height = static_cast<uint16_t>(drawn ? t.height : height);
    }
    t.resize_asked_rows = static_cast<uint8_t>(rows);
    out.append(buf, Request(rows, AskedColumns(t), buf, sizeof buf));
    return;
  }
  if (!t.resized_from_height || rows > t.resized_from_height) return;
  // The machine fits the old size again.
  out.append(buf, SizeBackRequest(t, width, height, buf, sizeof buf));
  t.resize_asked_rows = 0;
  t.resized_from_width = t.resized_from_height = 0;
}

std::size_t SizeBackRequest(const TerminalState& t, int width, int height, char* buf,
                            std::size_t size) {
  // Only a size this machine gave the terminal is its to give back: one the
  // user made since stays.
  if (!t.resized_from_height || width != AskedColumns(t) || height != t.resize_asked_rows ||
      (width == t.resized_from_width && height == t.resized_from_height))
    return 0;
  return Request(t.resized_from_height, t.resized_from_width, buf, size);
}

bool TerminalSize(int fd, int& width, int& height) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  width = ws.ws_col;
  height = ws.ws_row;
  return true;
}

}  // namespace pc::terminal
