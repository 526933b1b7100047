// Viewer windows: the framework's edit window over the whole desktop, and
// the dialogs that open files and change the directory.
#pragma once

#include <string_view>

#include "framework/editor/editors.h"

namespace text {

// A window on `name` (cut to 79 characters, expanded and loaded; empty: no
// name), in front of all others and hidden unless `visible`. Null when
// memory is short (OutOfMemory was shown) or the file could not be loaded
// (the editor's dialog told why).
fw::TEditWindow* OpenViewer(std::string_view name, bool visible);

// "Datei öffnen" listing `mask`; opens the chosen file. PrintName becomes
// the dialog's name field, confirmed or not.
void AskOpenFile(std::string_view mask);

// "Verzeichnis wechseln"; the dialog changes the directory itself.
void AskChangeDir();

}  // namespace text
