// The file dialog's name line: while the user is elsewhere in the dialog it
// follows the list's focused entry (a file by its name, a directory as
// "NAME\" with the dialog's mask, so that confirming it lists it).
#pragma once

#include "framework/input_line.h"

namespace fw {

class TFileInputLine : public TInputLine {
 public:
  TFileInputLine(const TRect& bounds, int aMaxLen);
  void HandleEvent(TEvent& event) override;
};

}  // namespace fw
