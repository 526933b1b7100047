/*
 * Draws wrapped static text and one-line labels that stand for another view. TStaticText::Draw
 * goes through the text once, choosing the end of a line for each row and blanking the rows left
 * over. A label selects its link on a click or hot key, and focus broadcasts set the light flag
 * that its Draw turns into colours. The link is a plain pointer, so the linked view must stay
 * alive while the label handles events.
 */
#include "framework/static_text.h"

#include "framework/group.h"

namespace fw {

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), text(aText) {
  growMode |= gfGrowRel;
}

TPalette TStaticText::GetPalette() const { return {"\x06", 1}; }

void TStaticText::Draw() {
  uint8_t color = MapColor(1);
  TDrawBuffer b;
  std::size_t p = 0;
  int y = 0;
  // At least 1, so that a row uses up text even in a view without width.
  const std::size_t w = static_cast<std::size_t>(std::max(1, size.x));
  while (y < size.y) {
    b.MoveChar(0, ' ', color, size.x);
    if (p < text.size()) {
      bool center = text[p] == '\x03';
      if (center) ++p;
      // The line runs to a line break or to the last blank that fits.
      std::size_t end = p;
      while (end < text.size() && text[end] != '\n' && end - p < w) ++end;
      // With w = 5, "one two" first ends inside "two"; the search back finds the blank at 3,
      // leaving "one". A word longer than the row has no such blank and is cut at w.
      if (end < text.size() && text[end] != '\n' && end - p == w) {
        std::size_t blank = text.rfind(' ', end);
        if (blank != std::string::npos && blank > p) end = blank;
      }
      std::string_view line(text.data() + p, end - p);
      int x = center ? (size.x - static_cast<int>(line.size())) / 2 : 0;
      b.MoveStr(std::max(0, x), line, color);
      p = end;
      while (p < text.size() && text[p] == ' ') ++p;
      // Takes one line break at most, so two in a row leave an empty row.
      if (p < text.size() && text[p] == '\n') ++p;
    }
    WriteLine(0, y, size.x, 1, b);
    ++y;
  }
}

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink)
    : TStaticText(bounds, aText), link(aLink) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

// Normal text, light text, normal shortcut, light shortcut (dialog 7-9).
TPalette TLabel::GetPalette() const { return {"\x07\x08\x09\x09", 4}; }

void TLabel::Draw() {
  // The low byte is the colour number of the text, the high byte that of the hot letter.
  uint16_t colors = light ? GetColor(0x0402) : GetColor(0x0301);
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<uint8_t>(colors), size.x);
  b.MoveCStr(1, text, colors);
  WriteLine(0, 0, size.x, 1, b);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (!link) return;
  if (event.what == evMouseDown) {
    link->Select();
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    char c = HotKey(text);
    // Alt with the letter works in any phase; the bare letter waits for post-processing, so that
    // the focused view can use it first.
    if (c != 0 && (event.keyDown.keyCode == GetAltCode(c) ||
                   (owner && owner->phase == Phase::kPostProcess &&
                    UpCase(static_cast<char>(event.keyDown.charCode())) == c))) {
      link->Select();
      ClearEvent(event);
    }
  } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                           event.message.command == cmReleasedFocus)) {
    // The broadcast may concern another view, so the link's own state decides.
    bool now = link->state & sfFocused;
    if (now != light) {
      light = now;
      DrawView();
    }
  }
}

}  // namespace fw
