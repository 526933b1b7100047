// The file dialog: a name line with its history, the files and
// subdirectories of a directory, a pane on the focused entry, and buttons.
// Confirming a mask or a directory in the name line lists it and keeps the
// dialog open; confirming a file name ends it, and its data is then the
// file's full path. Run it with ExecuteDialog and a string record of at
// most 79 characters (a length byte and 79 characters).
#pragma once

#include <string>
#include <string_view>

#include "framework/dialog.h"

namespace fw {

class TFileInputLine;
class TFileList;
class TFileInfoPane;

// Options: which buttons it has besides "Abbruch".
inline constexpr uint16_t fdOKButton = 0x0001;
inline constexpr uint16_t fdOpenButton = 0x0002;
inline constexpr uint16_t fdReplaceButton = 0x0004;
inline constexpr uint16_t fdClearButton = 0x0008;
inline constexpr uint16_t fdHelpButton = 0x0010;

// The commands of its buttons; they end the dialog.
inline constexpr uint16_t cmFileOpen = 800;
inline constexpr uint16_t cmFileReplace = 801;
inline constexpr uint16_t cmFileClear = 802;

class TFileDialog : public TDialog {
 public:
  // `aWildCard` may carry a drive and directory ("C:\DOCS\*.TXT"); they are
  // taken against the current drive and directory.
  TFileDialog(std::string_view aWildCard, std::string_view aTitle, std::string_view inputName,
              uint16_t aOptions, uint8_t histId);

  std::string directory;  // being listed, "C:\DOCS\"
  std::string wildCard;   // "*.TXT"
  TFileInputLine* fileName;
  TFileList* fileList;
  TFileInfoPane* infoPane;

  // The full path of the name confirmed last (empty before).
  const std::string& FullName() const { return fullName_; }

  void HandleEvent(TEvent& event) override;
  bool Valid(uint16_t command) override;
  uint16_t DataSize() override;
  // The chosen file's full path.
  void GetData(void* rec) override;
  // A plain name goes into the name line; an empty or wild one leaves the
  // dialog's own mask there, so that the mask it was made with is listed.
  void SetData(const void* rec) override;

 private:
  enum class Outcome { kListed, kFile, kBadName, kBadDirectory };
  // Takes `text` against `base`: lists a mask or a directory, or names a file.
  Outcome Apply(std::string_view base, std::string_view text);
  void ReadDirectory();
  uint16_t defaultCommand_ = cmCancel;
  std::string fullName_;
};

}  // namespace fw
