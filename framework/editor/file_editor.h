// An editor on a DOS file: loads it whole when made, grows its buffer in
// the buffer memory up to 65520 bytes, saves it (with a .BAK copy of the
// old file when efBackupFiles) and asks before a changed text is closed.
#pragma once

#include <string_view>

#include "framework/editor/editor.h"

namespace fw {

class TFileEditor : public TEditor {
 public:
  // A non-empty name is expanded to a full path and loaded; the editor is
  // not valid when that failed (the hook was told why).
  TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              TIndicator* aIndicator, std::string_view aFileName);

  pc::PString<79> fileName;

  bool LoadFile();
  // SaveAs without a name.
  bool Save();
  // Asks edSaveAs for a name, then saves under it.
  bool SaveAs();
  bool SaveFile();

  bool SetBufSize(int newSize) override;
  // cmClose and cmQuit ask edSaveModify (edSaveUntitled without a name)
  // while the text is changed.
  bool Valid(uint16_t command) override;

 private:
  TEditorName NameRecord() const;
};

}  // namespace fw
