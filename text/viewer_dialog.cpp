/*
 * Answers the editor's questions in German boxes and dialogs. ViewerDialog picks the answer by
 * number and returns the command that the editor acts on. What `info` points to depends on that
 * number: a file name for the file errors, a cursor position for the replace prompt, and the
 * dialog's data for searching, replacing and saving under a name.
 */
#include "text/viewer_dialog.h"

#include "framework/dialogs/file_dialog.h"
#include "framework/editor/editors.h"
#include "framework/framework.h"
#include "pc/machine/cp437.h"
#include "text/commands.h"
#include "text/search_dialogs.h"

namespace text {

using namespace fw;
using namespace pc::literals;

namespace {

uint16_t NamedError(std::string_view format, void* info) {
  auto* name = static_cast<TEditorName*>(info);
  return MessageBox(FormatStr(format, {name->view()}), mfError | mfOKButton);
}

// The prompt stands below the found text when that is in the upper half of
// the screen, above it otherwise, so the text stays in sight.
uint16_t ReplacePrompt(const TPoint& cursor) {
  TRect r(0, 0, 40, 9);
  TRect desk = Desktop->GetExtent();
  r.Move((desk.b.x - 40) / 2, 0);
  // The cursor comes in screen coordinates, so the desktop's origin is taken off to get a desktop
  // row.
  int row = cursor.y - Desktop->origin.y;
  // On a desktop of 23 rows the half is 11: a match in row 4 puts the 9-row box at 23 - 9 = 14,
  // one in row 15 puts it at 0.
  r.Move(0, row < desk.b.y / 2 ? desk.b.y - 9 : 0);
  return MessageBoxRect(r, "Replace this occurence?",
                        mfInformation | mfYesButton | mfNoButton | mfCancelButton);
}

}  // namespace

uint16_t ViewerDialog(int dialog, void* info) {
  switch (dialog) {
    case edOutOfMemory:
      return MessageBox("Nicht genug Speicher für diese Operation"_cp437.str(),
                        mfError | mfOKButton);
    case edReadError:
      return NamedError("Lesefehler in Datei %s .", info);
    case edWriteError:
      return NamedError("Schreibfehler in Datei %s.", info);
    case edCreateError:
      return NamedError("Datei %s kann nicht erzeugt werden.", info);
    case edSaveModify:
      // TEXT saves nothing: a changed text is dropped without a question.
      return cmNo;
    case edSaveUntitled:
      return MessageBox("Speichern von Namenlosen Dateien?",
                        mfInformation | mfYesButton | mfNoButton | mfCancelButton);
    case edSaveAs: {
      auto* d = new TFileDialog("*.*", "Datei speichern unter", "~N~ame", fdOKButton, kNameHistory);
      return Application->ExecuteDialog(d, info);
    }
    case edFind:
      return Application->ExecuteDialog(MakeSearchDialog(), info);
    case edSearchFailed:
      return MessageBox("Gesuchter String wurde nicht gefunden.", mfError | mfOKButton);
    case edReplace:
      return Application->ExecuteDialog(MakeReplaceDialog(), info);
    case edReplacePrompt:
      return ReplacePrompt(*static_cast<TPoint*>(info));
    // An unknown number counts as cancelled.
    default:
      return cmCancel;
  }
}

}  // namespace text
