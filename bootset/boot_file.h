// The boot files on drive C:, whatever the current drive: C:\AUTOEXEC.BAT
// read and written as a whole, and C:\MENU.BAT.
#pragma once

#include <string_view>

#include "bootset/boot_rules.h"

namespace bootset {

inline constexpr std::string_view kBootFile = "c:\\autoexec.bat";
inline constexpr std::string_view kBackupFile = "c:\\autoexec.bak";
inline constexpr std::string_view kMenuBatFile = "c:\\menu.bat";

// All lines of C:\AUTOEXEC.BAT, each whole. More than 345 lines is the
// fatal end (exit code 1) before anything is changed; a file that cannot
// be opened or read ends the program with a run-time error (2: missing).
BootTable ReadBootFile();
// Creates or truncates C:\AUTOEXEC.BAT with `lines`, each ended by CR LF;
// an error ends the program with a run-time error.
void WriteBootFile(const BootTable& lines);
// Writes C:\MENU.BAT; false when it cannot be created. An error after
// that ends the program with a run-time error.
bool WriteMenuBat(char drive);

}  // namespace bootset
