/*
 * Copies the entry named in a cmFileFocused broadcast into the input line, after the base class
 * has handled the event.
 */
#include "framework/dialogs/file_input_line.h"

#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/file_list.h"
#include "pc/dos/file.h"

namespace fw {

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  if (event.what != evBroadcast || event.message.command != cmFileFocused) return;
  // While the line itself is selected, the user's typing must not be overwritten.
  if (state & sfSelected) return;
  const auto* file = static_cast<const pc::dos::FoundFile*>(event.message.infoPtr);
  if (!file) return;
  std::string text = file->name;
  if (file->attributes & pc::dos::attr::kDirectory) {
    // With the mask "*.TXT", the directory SUB becomes "SUB\*.TXT".
    text += '\\';
    if (auto* dialog = dynamic_cast<TFileDialog*>(owner)) text += dialog->wildCard;
  }
  SetText(text);
}

}  // namespace fw
