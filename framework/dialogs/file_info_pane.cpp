/*
 * Draws two rows of text from `path` and `file`, which the dialog sets after a listing and the
 * cmFileFocused broadcast updates as the focus moves.
 */
#include "framework/dialogs/file_info_pane.h"

#include "framework/dialogs/file_list.h"
#include "framework/dialogs/file_names.h"

namespace fw {

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

// The dialog's info pane entry.
TPalette TFileInfoPane::GetPalette() const { return {"\x1E", 1}; }

void TFileInfoPane::Draw() {
  uint8_t color = MapColor(1);
  for (int y = 0; y < size.y; ++y) {
    // Each row starts out blank, so a shorter text or a missing file leaves no old characters
    // behind.
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (y == 0) b.MoveStr(1, path, color);
    if (y == 1 && file) b.MoveStr(0, FileInfoText(*file), color);
    WriteLine(0, y, size.x, 1, b);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused) {
    // The entry is copied, because the list drops its own entries at the next listing.
    if (const auto* f = static_cast<const pc::dos::FoundFile*>(event.message.infoPtr))
      file = *f;
    else
      file.reset();
    DrawView();
  }
}

}  // namespace fw
