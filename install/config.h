// INSTALL's configuration, fixed at build time: what it installs, where,
// and how much room it needs.
#pragma once

#include <array>
#include <string_view>

namespace install {

// Shown in the start-up log and the installation window.
inline constexpr std::string_view ProductLine = "VELK-Menu Version 2.00 SWR";
// The product's program; the success window names it with ".exe".
inline constexpr std::string_view ProgramName = "menu";
inline constexpr int MinFreeKB = 700;
// Only package 1 is installed.
inline constexpr int PackageCount = 1;
inline constexpr std::string_view ArchiveName = "MENU.ZIP";
// The unpacker's first run lists the archive's entries in this file.
inline constexpr std::string_view ListFileName = "install.lst";
// Appended to the drive letter: the target directory.
inline constexpr std::string_view TargetBelowDrive = ":\\MENU";

// The option lines of the selection screen, 32 characters each.
inline constexpr std::array<std::string_view, 6> ItemLabels = {
    "                                ", "                                ",
    " VELK-Menu Version 2.00 SWR     ", "                                ",
    "                                ", "                                ",
};

// Per package, a directory between backslashes below the target directory;
// the first empty entry ends the table.
inline constexpr std::array<std::string_view, 12> SubDirs = {
    "", "", "\\MENU\\", "", "", "", "", "", "", "", "", "",
};

}  // namespace install
