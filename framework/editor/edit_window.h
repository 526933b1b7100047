// The editor's window: a frame, a file editor inside it, scroll bars on the
// bottom (from column 18) and right edges, and the position indicator on
// the bottom edge from column 2 to 16. Its title is the file's full name,
// clipboardTitle for the clipboard's window, untitledTitle without a name.
#pragma once

#include <string>
#include <string_view>

#include "framework/window.h"

namespace fw {

class TFileEditor;

class TEditWindow : public TWindow {
 public:
  TEditWindow(const TRect& bounds, std::string_view fileName, int aNumber);

  TFileEditor* editor;
  static inline std::string clipboardTitle = "Zwischenablage";
  static inline std::string untitledTitle = "Ohne Namen";
  static constexpr int kMaxTitle = 80;

  std::string GetTitle(int maxSize) override;
  // The clipboard's window is only hidden.
  void Close() override;
};

}  // namespace fw
