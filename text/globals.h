// The shell's globals.
#pragma once

#include "framework/editor/editors.h"
#include "pc/pstring.h"

namespace text {

// The file "Datei Drucken" prints: the last command-line word as typed, or
// the name field of the last "Datei öffnen".
inline pc::PString<100> PrintName;
// The hidden window whose editor is the framework's Clipboard.
inline fw::TEditWindow* ClipWindow = nullptr;

}  // namespace text
