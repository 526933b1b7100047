/*
 * Frames a help viewer between two scroll bars and ends on Esc or cmCancel, with the viewer
 * reading the same help file that the destructor deletes.
 */
#include "framework/help/help_window.h"

#include "framework/help/help_palette.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
constexpr char kPalette[] = "\x80\x81\x82\x83\x84\x85\x86\x87";
static_assert(sizeof kPalette - 1 == kHelpPaletteSize);
}  // namespace

THelpWindow::THelpWindow(THelpFile* aFile, uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber), file_(aFile) {
  options |= ofCentered;
  TRect r = GetExtent();
  // Two columns at each side and one row above and below stay free: 50 by 18 leaves the viewer 46
  // by 16.
  r.Grow(-2, -1);
  viewer = new THelpViewer(r, StandardScrollBar(sbHorizontal), StandardScrollBar(sbVertical), file_,
                           context);
  Insert(viewer);
}

// The viewer (a subview, deleted after this) never touches the file again.
THelpWindow::~THelpWindow() { delete file_; }

TPalette THelpWindow::GetPalette() const { return {kPalette, kHelpPaletteSize}; }

void THelpWindow::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  bool close = (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel);
  if (!close) return;
  ClearEvent(event);
  // A modal window only ends its ExecView here, since the caller still has to destroy it.
  if (state & sfModal)
    EndModal(cmCancel);
  else
    Close();
}

}  // namespace fw
