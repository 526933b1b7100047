// The boot files on drive C:, whatever the current drive: C:\AUTOEXEC.BAT,
// its backup C:\AUTOEXEC.BAK, and C:\MENU.BAT.
#pragma once

#include <string>
#include <string_view>

#include "bootset/boot_rules.h"
#include "bootset/changes.h"
#include "pc/dos/error.h"

namespace bootset {

inline constexpr std::string_view kBootFile = "c:\\autoexec.bat";
inline constexpr std::string_view kBackupFile = "c:\\autoexec.bak";
inline constexpr std::string_view kMenuBatFile = "c:\\menu.bat";

// C:\AUTOEXEC.BAT as this run found it.
struct BootFile {
  pc::dos::Error error = pc::dos::Error::kNone;  // opening or reading it
  bool too_long = false;                         // more than 345 lines
  std::string bytes;                             // as it is, for the backup
  BootTable lines;                               // each whole
  bool usable() const { return error == pc::dos::Error::kNone && !too_long; }
};

BootFile ReadBootFile();
// The end for a boot file that is not usable: the run-time error of the
// read (2: missing), or the fatal end for too many lines.
[[noreturn]] void EndUnusable(const BootFile& boot);

// The backup of the boot file as it was, then the boot file with `lines`.
void PrepareBootFiles(const BootFile& boot, const BootTable& lines, Changes& changes);
// C:\MENU.BAT for the menu on `drive`; false when it cannot be created.
bool PrepareMenuBat(char drive, Changes& changes);

}  // namespace bootset
