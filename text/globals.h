// The shell's globals.
#pragma once

#include "framework/editor/editors.h"
#include "pc/machine/pstring.h"

namespace text {

// The file "Datei Drucken" prints: the last command-line word as typed, or
// the name field of the last "Datei öffnen".
inline pc::PString<100> PrintName;
// The hidden window whose editor is the framework's Clipboard.
inline fw::TEditWindow* ClipWindow = nullptr;
// Set while F1's help window is being opened or shown, so that F1 in it
// opens no second one.
inline bool HelpInUse = false;

}  // namespace text
