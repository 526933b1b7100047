// "Text suchen" and "Text ersetzen", built but not yet run; their data are
// the editor's find and replace records.
#pragma once

#include "framework/framework.h"

namespace text {

fw::TDialog* MakeSearchDialog();
fw::TDialog* MakeReplaceDialog();

}  // namespace text
