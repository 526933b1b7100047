// The file dialog's list: the files of a directory that match a mask, then
// its subdirectories (shown with a trailing "\"), ".." last, in two columns
// scrolled by a horizontal bar. Focusing an entry tells the dialog
// (cmFileFocused with the entry, or null for an empty list); choosing one
// by a double click or Space sends cmFileDoubleClicked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/list_viewer.h"
#include "pc/dos/dir.h"

namespace fw {

inline constexpr uint16_t cmFileFocused = 804;
inline constexpr uint16_t cmFileDoubleClicked = 805;

class TFileList : public TListViewer {
 public:
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);
  ~TFileList() override;

  // Lists `directory` ("C:\DOCS\") with `wildCard`; false when not all
  // entries could be held.
  bool ReadDirectory(std::string_view directory, std::string_view wildCard);
  // The focused entry, or null.
  const pc::dos::FoundFile* Focused() const;

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SelectItem(int item) override;
  void SetState(uint16_t aState, bool enable) override;

 private:
  void Clear();
  void TellFocus();
  std::string directory_;
  // Listed by name and kind; the rest is read when an entry is focused.
  mutable std::vector<pc::dos::FoundFile> entries_;
  mutable std::vector<bool> described_;
};

}  // namespace fw
