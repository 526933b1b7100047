/*
 * Puts a window together from a file editor, two scroll bars and an indicator, and answers for its
 * title and closing. The editor is made last because it takes pointers to the other three.
 */
#include "framework/editor/edit_window.h"

#include <algorithm>

#include "framework/editor/file_editor.h"
#include "framework/editor/indicator.h"
#include "framework/scroll_bar.h"

namespace fw {

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, int aNumber)
    : TWindow(bounds, {}, aNumber) {
  options |= ofTileable;
  TRect e = GetExtent();
  auto* h = new TScrollBar(TRect(18, e.b.y - 1, e.b.x - 2, e.b.y));
  Insert(h);
  TScrollBar* v = StandardScrollBar(sbVertical);
  auto* indicator = new TIndicator(TRect(2, e.b.y - 1, 16, e.b.y));
  Insert(indicator);
  // The bars and the indicator sit on the frame; the editor gets the area inside it.
  e.Grow(-1, -1);
  editor = new TFileEditor(e, h, v, indicator, fileName);
  Insert(editor);
}

std::string TEditWindow::GetTitle(int maxSize) {
  std::string t = editor == Clipboard        ? clipboardTitle
                  : editor->fileName.empty() ? untitledTitle
                                             : editor->fileName.str();
  // The clamp keeps a negative maxSize from turning into a huge length.
  return t.substr(0, static_cast<std::size_t>(std::clamp(maxSize, 0, kMaxTitle)));
}

void TEditWindow::Close() {
  if (editor == Clipboard)
    Hide();
  else
    TWindow::Close();
}

}  // namespace fw
