// The drive survey, the free-space test and the selection screen.
#include <string>

#include "install/config.h"
#include "install/installer.h"
#include "install/rules.h"
#include "pc/dos/dir.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/globals.h"
#include "screenlib/windows.h"

namespace install {

using namespace pc::literals;

namespace {

// Position 1 is the target directory, 2 to 7 are options 1 to 6, and 8 is the start line.
constexpr int kLastPosition = 8;
constexpr std::string_view kStartLine = " Start der Installation (F9) ";

// Scan codes the selection screen acts on.
constexpr uint16_t kEsc = 0x01, kEnter = 0x1C, kUp = 0x48, kDown = 0x50, kF9 = 0x43, kF10 = 0x44;

std::string Kilobytes(int32_t kb) { return std::to_string(kb) + " KB"; }

}  // namespace

void TInstaller::SelectDrive() {
  DrawPressedButton(1, 6, 80, 8, 10, 2, 1, "  Laufwerke : ");
  SetColors(11, 2);
  ListDrives();
  DrawWindow(10, 12, 70, 21, 8, 7, 1, "Auswahl");
  WriteAt(15, 14, "Install kann auf eines der oben aufgelisteten");
  WriteAt(15, 15, "Laufwerke das Programm installieren.");
  WriteAt(15, 17, "Minimal Platzbedarf : " + std::to_string(MinFreeKB) + " KB");
  WriteAt(15, 19, "Bitte wählen Sie das Laufwerk : _"_cp437);
  ReadDriveLetter();
}

// Hard disks from C on, up to the first drive that does not exist.
void TInstaller::ListDrives() {
  // Drive 3 is C, written at column 16, and each further letter stands three columns on. The loop
  // ends with d one past the last drive found, hence the d - 1 below.
  int d = 3;
  while (d <= 26 && pc::dos::DiskSize(d) != -1) {
    WriteAt(16 + 3 * (d - 3), 7, std::string(1, static_cast<char>('@' + d)));
    ++d;
  }
  LastDrive = static_cast<uint8_t>(d - 1);
}

void TInstaller::ReadDriveLetter() {
  for (;;) {
    ShowCursor(true);
    MoveTo(47, 19);
    TargetDrive = DriveLetterOf(pc::crt::ReadLine());
    ShowCursor(false);
    if (DriveOffered(TargetDrive, LastDrive)) return;
    // Blanks columns 46 to 56, so a refused entry is gone before the next is typed.
    WriteAt(46, 19, std::string(11, ' '));
  }
}

// Repeats until the chosen drive has room, since SelectDrive may set another TargetDrive that has
// to be measured afresh.
void TInstaller::ShowDriveInfo() {
  for (;;) {
    DrawPressedButton(1, 6, 80, 8, 10, 2, 1, "  Laufwerk : " + std::string(1, TargetDrive) + " ");
    const int drive = TargetDrive - '@';
    TotalKB = static_cast<int32_t>(pc::dos::DiskSize(drive) / 1024);
    // Divides before narrowing to 32 bits, and rounds down: 716,799 free bytes count as 699 KB and
    // fail the test against 700, while 716,800 pass.
    FreeKB = static_cast<int32_t>(pc::dos::DiskFree(drive) / 1024);
    WriteAt(25, 7, "Gesamt : " + Kilobytes(TotalKB));
    WriteAt(50, 7, " Frei : " + Kilobytes(FreeKB));
    if (FreeKB >= MinFreeKB) return;
    ShadeRows(10);
    ShowMessage(111);
    SelectDrive();
  }
}

void TInstaller::WriteCheckMark(int option) const {
  // A flag of 0 means selected and gets the mark; RunSteps likewise skips a package whose flag is
  // 1. The mark takes whatever colours are set, so callers set them first.
  WriteAt(12, 13 + option, Selected[option] == 0 ? "√"_cp437.view() : " ");
}

void TInstaller::DrawPosition(int position, bool highlighted) const {
  if (highlighted)
    SetColors(0, 14);
  else
    SetColors(15, 9);
  // Position 2 shows label 0 on row 14, the row where WriteCheckMark puts the mark of option 1.
  if (position == 1)
    WriteAt(15, 11, " " + TargetDir.str() + " ");
  else if (position < kLastPosition)
    WriteAt(15, 12 + position, ItemLabels[static_cast<std::size_t>(position - 2)]);
  else
    WriteAt(15, 22, kStartLine);
}

void TInstaller::ChooseOptions() {
  SetColors(0, 15);
  MoveTo(1, 25);
  pc::crt::ClrEol();
  WriteAt(3, 25, "  ESC/F10 = Ende     F9 = Installieren    ↓↑ = Selektion    <┘ = Auswahl"_cp437);
  DrawWindow(10, 10, 70, 23, 1, 9, 3, "-1");
  const std::string rule(59, screenlib::glyph::kHorizontal);
  WriteAt(11, 12, rule);
  WriteAt(11, 21, rule);
  // Must be set before position 1 is drawn, which shows it. Drive C gives C:\MENU, and Done later
  // changes to this directory.
  TargetDir = std::string_view(std::string(1, TargetDrive) + std::string(TargetBelowDrive));
  for (int position = 1; position < kLastPosition; ++position) DrawPosition(position, false);
  DrawPosition(kLastPosition, true);
  // Drawing the highlighted start line left its colours set, and the marks need those of the
  // window.
  SetColors(15, 9);
  for (int option = 1; option <= 6; ++option) WriteCheckMark(option);

  int position = kLastPosition;
  for (;;) {
    // Cleared on each pass so that a key already handled cannot act again if PollKey stores
    // nothing.
    screenlib::KeyAscii = 0;
    screenlib::KeyScan = 0;
    PollKey();
    switch (screenlib::KeyScan) {
      case kEsc:
      case kF10:
        ShowFailure();
        // The tear-down has to come before Halt, which ends the program here; this path does not
        // return to RunSteps.
        Done(SnapshotName);
        pc::rt::Halt(0);
      case kUp:
      case kDown: {
        const int next = position + (screenlib::KeyScan == kUp ? -1 : 1);
        // The selection does not wrap round: Up on position 1 and Down on position 8 change
        // nothing. This break leaves the switch, not the loop.
        if (next < 1 || next > kLastPosition) break;
        DrawPosition(position, false);
        position = next;
        DrawPosition(position, true);
        break;
      }
      case kEnter:
        SetColors(15, 9);
        if (position == kLastPosition) return;
        if (position > 1) {
          // Position 3 toggles option 2, for example. Enter on position 1 toggles nothing, as the
          // directory is no option.
          Selected[position - 1] = Selected[position - 1] == 0 ? 1 : 0;
          WriteCheckMark(position - 1);
        }
        break;
      // The help line and the start line promise F9 from anywhere.
      case kF9:
        return;
      default:
        break;
    }
  }
}

}  // namespace install
