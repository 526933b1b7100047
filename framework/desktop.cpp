/*
 * Draws the desktop's background and arranges and switches the windows in front of it. Tile and
 * Cascade share Tileable, which lists the windows from back to front, so the last entry is the
 * front-most one. Both check the smallest size first and call TileError without moving anything if
 * the windows would not fit. HandleEvent lets the group act first, then changes the window order
 * for cmNext and cmPrev.
 */
#include "framework/desktop.h"

#include <cmath>

#include "framework/window.h"

namespace fw {

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

TPalette TBackground::GetPalette() const { return {"\x01", 1}; }

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

TDesktop::TDesktop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = new TBackground(GetExtent(), defaultBackground);
  Insert(background);
}

std::vector<TView*> TDesktop::Tileable() const {
  std::vector<TView*> r;
  for (TView* v : Subviews())
    if ((v->options & ofTileable) && (v->state & sfVisible)) r.push_back(v);
  return r;
}

void TDesktop::Cascade(const TRect& r) {
  std::vector<TView*> ws = Tileable();
  int n = static_cast<int>(ws.size());
  if (n == 0) return;
  TPoint min, max;
  ws.back()->SizeLimits(min, max);
  // Each window starts one cell further in, so the front one is the smallest: with 3 windows on 80
  // columns it gets 78.
  if (r.b.x - r.a.x - (n - 1) < min.x || r.b.y - r.a.y - (n - 1) < min.y) {
    TileError();
    return;
  }
  // Back to front, each one down and right of the one behind it.
  for (int k = 0; k < n; ++k)
    ws[static_cast<std::size_t>(k)]->Locate(TRect(r.a.x + k, r.a.y + k, r.b.x, r.b.y));
}

void TDesktop::Tile(const TRect& r) {
  std::vector<TView*> ws = Tileable();
  int n = static_cast<int>(ws.size());
  if (n == 0) return;
  int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  // Rounded up: 5 windows give 2 rows and 3 columns.
  int cols = (n + rows - 1) / rows;
  int w = r.b.x - r.a.x, h = r.b.y - r.a.y;
  TPoint min, max;
  ws.back()->SizeLimits(min, max);
  // Checks the fullest column, where tiles are lowest.
  if (w / cols < min.x || h / (n / cols + (n % cols ? 1 : 0)) < min.y) {
    TileError();
    return;
  }
  // The front-most window gets the top-left tile; the last columns take
  // one window more when the count does not fill the grid.
  int k = 0;
  for (int c = 0; c < cols; ++c) {
    // For 5 windows in 3 columns this gives 1, 2 and 2.
    int in_column = n / cols + (c >= cols - n % cols ? 1 : 0);
    for (int row = 0; row < in_column; ++row, ++k) {
      // Multiplying before dividing makes neighbours share an edge and spreads the remainder: 80
      // columns in 3 parts split at 26 and 53.
      TRect t(r.a.x + c * w / cols, r.a.y + row * h / in_column, r.a.x + (c + 1) * w / cols,
              r.a.y + (row + 1) * h / in_column);
      ws[static_cast<std::size_t>(n - 1 - k)]->Locate(t);
    }
  }
}

void TDesktop::TileError() {}

void TDesktop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what != evCommand) return;
  auto windows = [&] {
    std::vector<TView*> r;
    for (TView* v : Subviews())
      if (v != background && (v->state & sfVisible) && (v->options & ofSelectable)) r.push_back(v);
    return r;
  };
  switch (event.message.command) {
    case cmNext: {
      // The current window goes behind all others; the front one is next.
      auto ws = windows();
      if (ws.size() > 1 && current) {
        current->MoveBehind(ws.front());
        // The list is fetched again, since MoveBehind has changed the order.
        windows().back()->Select();
      }
      ClearEvent(event);
      break;
    }
    case cmPrev: {
      auto ws = windows();
      // The rear-most window comes to the front.
      if (ws.size() > 1) ws.front()->Select();
      ClearEvent(event);
      break;
    }
    default:
      break;
  }
}

}  // namespace fw
