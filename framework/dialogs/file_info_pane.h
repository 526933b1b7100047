// The file dialog's information pane: the directory and mask being listed
// on its first row, the focused entry's name, size and date on its second.
#pragma once

#include <optional>
#include <string>

#include "framework/view.h"
#include "pc/dos/dir.h"

namespace fw {

class TFileInfoPane : public TView {
 public:
  explicit TFileInfoPane(const TRect& bounds);

  std::string path;  // "C:\DOCS\*.TXT"
  std::optional<pc::dos::FoundFile> file;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
};

}  // namespace fw
