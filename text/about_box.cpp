/*
 * Builds a dialog of label lines and one button, runs it modally and destroys it afterwards.
 */
#include "text/about_box.h"

#include "framework/framework.h"
#include "pc/machine/cp437.h"

namespace text {

using namespace fw;
using namespace pc::literals;

void ShowAboutBox() {
  auto* d = new TDialog(TRect(10, 5, 62, 18), " Info über ... "_cp437.str());
  d->Insert(new TLabel(TRect(2, 2, 42, 3), "Lese Version 1.0", nullptr));
  d->Insert(new TLabel(TRect(2, 4, 42, 5), "Dies ist ein Tool zum anzeigen", nullptr));
  d->Insert(new TLabel(TRect(2, 5, 42, 6), "verschiedener Textdateien, z.B.", nullptr));
  d->Insert(new TLabel(TRect(2, 6, 42, 7), "Handbücher"_cp437.str(), nullptr));
  d->Insert(new TButton(TRect(2, 10, 49, 12), kMakerCaption, cmOK, bfNormal));
  // A null from ValidView skips both the run and the Destroy; after a run the dialog still exists
  // and must be destroyed here.
  if (TView* p = Application->ValidView(d)) {
    Desktop->ExecView(p);
    Destroy(p);
  }
}

}  // namespace text
