/*
 * Opens the viewer's windows and dialogs. AskOpenFile hands the chosen name to OpenViewer, which
 * puts the window on the desktop only after ValidView has accepted it.
 */
#include "text/viewer.h"

#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/framework.h"
#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"
#include "text/commands.h"
#include "text/globals.h"

namespace text {

using namespace fw;
using namespace pc::literals;

TEditWindow* OpenViewer(std::string_view name, bool visible) {
  auto* w = new TEditWindow(Desktop->GetExtent(), pc::Cut(name, 79), wnNoNumber);
  if (!Application->ValidView(w)) return nullptr;
  if (!visible) w->Hide();
  Desktop->Insert(w);
  return w;
}

void AskOpenFile(std::string_view mask) {
  TEditorName name;
  // Preset for the name field: after a cancelled dialog PrintName becomes "*.*".
  name.assign("*.*");
  auto* d = new TFileDialog(pc::Cut(mask, 79), "Datei öffnen"_cp437.str(), "~N~ame",
                            fdOpenButton | fdHelpButton, kOpenHistory);
  if (Application->ExecuteDialog(d, &name) != cmCancel) OpenViewer(name.view(), true);
  // Runs after a cancel too, so printing follows the dialog, not the open window.
  PrintName = name.view();
}

void AskChangeDir() {
  auto* d = new TChDirDialog(cdHelpButton, kNameHistory);
  d->helpCtx = hcChDirDialog;
  Application->ExecuteDialog(d, nullptr);
}

}  // namespace text
