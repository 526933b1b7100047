// TInstaller: the installer object on the Screen library's TScreen, and
// INSTALL's program-wide data. One static instance; no heap.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/machine/pstring.h"
#include "screenlib/screen.h"

namespace install {

// TEMP, or "C:" when it is empty or absent.
extern pc::PString<100> TempDir;
// TempDir + "\install": the snapshot of the start-up screen.
extern pc::PString<255> SnapshotName;
// One flag per option line, 1-based: 0 checked (install), 1 unchecked.
struct OptionFlags {
  std::array<uint8_t, 6> flags{};
  uint8_t& operator[](int k) { return flags[static_cast<std::size_t>(k - 1)]; }
};
extern OptionFlags Selected;

class TInstaller : public screenlib::TScreen {
 public:
  pc::PString<127> StartDir;   // where INSTALL started, ending in "\"
  char TargetDrive = 0;        // upper case
  pc::PString<100> TargetDir;  // TargetDrive + ":\MENU"
  uint8_t LastDrive = 0;       // last drive offered, C = 3
  int32_t TotalKB = 0;
  int32_t FreeKB = 0;
  // Cleared when a package's unpacking failed or left out what its archive lists.
  bool AllUnpacked = true;

  // Start-up log, working copies in the temporary directory, base Init,
  // header and drive selection.
  void Init(int cpu_needed, bool use_mouse, std::string_view name);
  // The installation steps in order, ending with the result window.
  void RunSteps();
  // Base Done, then the tear-down in the target directory.
  void Done(std::string_view name);

  // Drive survey and selection.
  void SelectDrive();
  void ListDrives();
  void ReadDriveLetter();
  void ShowDriveInfo();
  void ChooseOptions();

  void MakeTargetDirs();

  // Copy and unpack with progress.
  void ShowInstallScreen();
  void ResetProgress();
  void UnpackPackage(int k);
  void ShowProgress(int k);
  // Whether the command ran and ended with exit code 0.
  bool RanWithoutError(std::string_view command);
  // Whether everything the unpacker's list names lies in the current
  // directory, files as files and directories as directories.
  bool ListedEntriesPresent() const;

  void ShowSuccess();
  void ShowFailure();
  // Whether the product's program lies in the target directory.
  bool ProductInstalled() const;

 private:
  void WriteStartupLog();
  void DrawStartupBox();
  void MakeWorkingCopies();
  void DrawHeader();
  // Rows first_row to 24 in shade, 7 on 0.
  void ShadeRows(int first_row) const;
  void WriteFreeSpace();
  // One element of the selection screen: 1 the directory line, 2-7 the
  // option lines, 8 the start line.
  void DrawPosition(int position, bool highlighted) const;
  void WriteCheckMark(int option) const;
  void WriteAt(int x, int y, std::string_view text) const;
};

}  // namespace install
