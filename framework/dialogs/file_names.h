// DOS names as the file dialogs see them: a typed name expanded against a
// directory, wildcards, and the packed date and time of a directory entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/dos/dir.h"
#include "pc/dos/error.h"
#include "pc/dos/path.h"

namespace fw {

// Whether a name has "*" or "?".
bool IsWild(std::string_view name);

// `text` as a full path: a drive of its own is taken with that drive's
// current directory, a leading "\" stays on the drive of `base`, anything
// else is relative to `base` (a full directory path ending in "\").
// Wildcards are allowed in the last component.
pc::dos::Result<pc::dos::QualifiedPath> ExpandName(std::string_view base, std::string_view text);

// A qualified path in capitals, as DOS expands names: "C:\DOCS\BRIEF.TXT".
std::string PathText(const pc::dos::QualifiedPath& path);
// A qualified directory as the dialogs keep it: "C:\DOCS\", "C:\".
std::string DirectoryText(const pc::dos::QualifiedPath& dir);

// The line of the file dialog's information pane for one entry:
// name, size (or "Directory"), month, day, year, 12-hour time.
std::string FileInfoText(const pc::dos::FoundFile& file);

}  // namespace fw
