/*
 * Shows a row of key hints and turns keys and clicks into commands. TProgram::GetEvent hands
 * events here before returning them, and a match rewrites the event in place as evCommand. The
 * item list depends on the help context: Update, called from the idle pass, picks it through
 * ItemsFor. DrawSelect and ItemAt each work out the item positions, so a change of spacing has to
 * be made in both.
 */
#include "framework/status_line.h"

#include "framework/program.h"

namespace fw {

namespace {
constexpr char kPalette[] = "\x02\x03\x04\x05\x06\x07";
}

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs)
    : TView(bounds), defs_(std::move(defs)) {
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  // Points into defs_, which therefore must not change while the status line exists.
  items_ = ItemsFor(hcNoContext);
}

TPalette TStatusLine::GetPalette() const { return {kPalette, 6}; }

// Both ends of a range count, and the first match wins, so narrow ranges belong before wide ones.
// Null leaves the line blank and its keys without effect.
const std::vector<TStatusItem>* TStatusLine::ItemsFor(uint16_t context) const {
  for (const TStatusDef& d : defs_)
    if (context >= d.min && context <= d.max) return &d.items;
  return nullptr;
}

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  TDrawBuffer b;
  b.MoveChar(0, ' ', MapColor(1), size.x);
  int x = 1;
  if (items_)
    for (const TStatusItem& item : *items_) {
      if (item.text.empty()) continue;
      int w = CStrLen(item.text);
      // An item takes its text and a blank on either side: "~Alt-X~ Exit" has w = 10, fills cells
      // 0 to 11 and puts the next x at 13. The first item that doesn't fit ends the row.
      if (x + w + 1 > size.x) break;
      bool enabled = CommandEnabled(item.command);
      uint16_t colors = !enabled            ? GetColor(&item == selected ? 0x0505 : 0x0202)
                        : &item == selected ? GetColor(0x0604)
                                            : GetColor(0x0301);
      b.MoveChar(x - 1, ' ', static_cast<uint8_t>(colors), 1);
      b.MoveCStr(x, item.text, colors);
      b.MoveChar(x + w, ' ', static_cast<uint8_t>(colors), 1);
      x += w + 2;
    }
  WriteLine(0, 0, size.x, 1, b);
}

const TStatusItem* TStatusLine::ItemAt(int px) const {
  if (!items_) return nullptr;
  int x = 1;
  for (const TStatusItem& item : *items_) {
    if (item.text.empty()) continue;
    int w = CStrLen(item.text);
    if (px >= x - 1 && px < x + w + 1) return &item;
    x += w + 2;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // Other presses go on unchanged, so that a program's filter sees them.
      if (event.mouse.buttons != mbLeftButton) break;
      const TStatusItem* hit = nullptr;
      do {
        TPoint p = MakeLocal(event.mouse.where);
        const TStatusItem* now = GetExtent().Contains(p) ? ItemAt(p.x) : nullptr;
        // Redraws only when the pointer reaches another item; leaving the line sets hit to null,
        // so a release there gives no command.
        if (now != hit) DrawSelect(hit = now);
      } while (MouseEvent(event, evMouseMove));
      DrawSelect(nullptr);
      if (hit && CommandEnabled(hit->command)) {
        event.what = evCommand;
        event.message.command = hit->command;
        event.message.infoPtr = nullptr;
      } else {
        ClearEvent(event);
      }
      break;
    }
    case evKeyDown:
      if (items_)
        for (const TStatusItem& item : *items_)
          if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
            event.what = evCommand;
            event.message.command = item.command;
            event.message.infoPtr = nullptr;
            return;
          }
      break;
    case evBroadcast:
      // Commands switched on or off change the colours of their items.
      if (event.message.command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

void TStatusLine::Update() {
  TView* top = TopView();
  uint16_t h = top ? top->GetHelpCtx() : hcNoContext;
  // The application's context takes precedence; the top view's counts only without an application.
  if (Application) h = Application->GetHelpCtx();
  const auto* items = ItemsFor(h);
  // Comparing pointers is enough, as both lead into defs_, and it spares a redraw on each idle
  // pass.
  if (items != items_) {
    items_ = items;
    DrawView();
  }
}

}  // namespace fw
