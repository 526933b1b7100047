// The change-directory dialog's tree: the root entry "Drives", the path of
// the directory shown, one level deeper for each component, and that
// directory's subdirectories below it. Under "Drives" alone it lists the
// drives that exist. Focusing an entry tells the dialog (cmDirFocused with
// the entry's directory, "" for "Drives"); choosing one by a double click
// or Space sends cmListItemSelected.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/list_viewer.h"

namespace fw {

inline constexpr uint16_t cmDirFocused = 806;

class TDirListBox : public TListViewer {
 public:
  TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

  // Shows `directory` ("C:\DOCS\" or "C:\"; empty for the drives) and
  // focuses its entry.
  void NewDirectory(std::string_view directory);
  // The focused entry's directory.
  std::string FocusedDirectory() const;

  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void SetState(uint16_t aState, bool enable) override;

 private:
  struct Entry {
    std::string text;       // with the tree's lines
    std::string directory;  // "C:\DOCS\", "" for "Drives"
  };
  void TellFocus();
  std::vector<Entry> entries_;
};

}  // namespace fw
