// The framework's help window, "Help": the topic of a help context in a
// help viewer with two scroll bars, in the colours of application palette
// entries 128 to 135. It owns the help file: deleting the window deletes
// the file and so closes its stream. Run modally, Esc or the close icon
// ends it.
#pragma once

#include "framework/help/help_file.h"
#include "framework/help/help_viewer.h"
#include "framework/window.h"

namespace fw {

class THelpWindow : public TWindow {
 public:
  THelpWindow(THelpFile* aFile, uint16_t context);
  ~THelpWindow() override;

  THelpViewer* viewer;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;

 private:
  THelpFile* file_;
};

}  // namespace fw
