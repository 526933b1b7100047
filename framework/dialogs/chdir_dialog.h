// The change-directory dialog: a directory name line with its history, the
// directory tree, and the buttons "O~K~" (change to the typed directory),
// "~W~echseln" (show the typed directory in the tree), "~Z~urückkehren"
// (back to the directory current when the dialog opened) and, with
// cdHelpButton, "Hilfe". It changes the current drive and directory itself
// on OK and has no data record.
#pragma once

#include <string>

#include "framework/dialog.h"

namespace fw {

class TButton;
class TDirListBox;
class TInputLine;

inline constexpr uint16_t cdNormal = 0x0000;
inline constexpr uint16_t cdHelpButton = 0x0002;

// "~Z~urückkehren".
inline constexpr uint16_t cmRevert = 803;

class TChDirDialog : public TDialog {
 public:
  TChDirDialog(uint16_t aOptions, uint8_t histId);

  TInputLine* dirInput;
  TDirListBox* dirList;
  TButton* okButton;
  TButton* chDirButton;

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  uint16_t DataSize() override { return 0; }
  void GetData(void*) override {}
  void SetData(const void*) override {}

 private:
  void ShowDirectory(const std::string& directory);
  std::string startDirectory_;  // "C:\DOCS\"
};

}  // namespace fw
