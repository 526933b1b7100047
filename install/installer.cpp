// The installer's three phases: the start-up log and the working copies,
// the steps, and the tear-down in the target directory.
#include "install/installer.h"

#include <string>

#include "install/config.h"
#include "install/rules.h"
#include "pc/bios/timer.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/file.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "screenlib/file_copy.h"
#include "screenlib/windows.h"

namespace install {

using namespace pc::literals;

pc::PString<100> TempDir;
pc::PString<255> SnapshotName;
OptionFlags Selected;

namespace {

constexpr std::string_view kConfigProgram = "sw-cfg.vex";

std::string Temp(std::size_t capacity) { return TempOr(pc::dos::GetEnv("TEMP"), capacity); }

}  // namespace

void TInstaller::WriteAt(int x, int y, std::string_view text) const {
  MoveTo(x, y);
  pc::crt::Write(text);
}

void TInstaller::Init(int cpu_needed, bool use_mouse, std::string_view name) {
  auto cwd = pc::dos::CurrentDirectory();
  StartDir = std::string_view(StartDirOf(cwd ? *cwd : std::string()));
  WriteStartupLog();
  MakeWorkingCopies();
  TScreen::Init(cpu_needed, use_mouse, name);
  DrawHeader();
  SelectDrive();
}

void TInstaller::WriteStartupLog() {
  SetColors(7, 0);
  pc::crt::WriteLine();
  pc::crt::WriteLine(" Install V1.5 ");
  for (int i = 0; i < 5; ++i) pc::crt::WriteLine();
  pc::bios::Delay(200);
  DrawStartupBox();
  for (int i = 0; i < 3; ++i) pc::crt::WriteLine();
  pc::bios::Delay(400);
  pc::crt::WriteLine(" Bitte Warten .....  Setze Variablen");
  pc::bios::Delay(500);
  pc::crt::WriteLine();
  pc::crt::WriteLine(" Kopiere Installationsdateien ins Temporär Verzeichnis"_cp437);
}

// Drawn over the second to fourth of the five empty lines just written,
// wherever the scrolling has put them.
void TInstaller::DrawStartupBox() {
  const int top = pc::crt::WhereY() - 4;
  constexpr auto kDoubleLine = "═"_cp437;
  const std::string rule(77, kDoubleLine.view().front());
  WriteAt(1, top, "╔"_cp437);
  WriteAt(2, top, rule);
  WriteAt(79, top, "╗"_cp437);
  WriteAt(1, top + 2, "╚"_cp437);
  WriteAt(2, top + 2, rule);
  WriteAt(79, top + 2, "╝"_cp437);
  WriteAt(2, top + 1, std::string(77, ' '));
  WriteAt(5, top + 1, " Programm : " + std::string(ProductLine));
  WriteAt(1, top + 1, "║"_cp437);
  WriteAt(79, top + 1, "║"_cp437);
}

void TInstaller::MakeWorkingCopies() {
  const std::string t = Temp(100);
  pc::crt::WriteLine(" INSTALL.EXE ");
  screenlib::CopyFile(StartDir.str() + "install.exe", t + "\\install.exe");
  pc::crt::WriteLine(" UNZIP.EXE ");
  screenlib::CopyFile(StartDir.str() + "install.dat", t + "\\unzip.exe");
  const std::string temp = pc::dos::GetEnv("TEMP");
  // DosCommand shows a command processor that cannot start; what a command
  // does is not examined.
  pc::dos::IgnoreError(DosCommand(TempDriveCommand(temp)));
  pc::dos::IgnoreError(DosCommand(TempCdCommand(temp)));
}

void TInstaller::DrawHeader() {
  SetColors(7, 0);
  pc::crt::ClrScr();
  FillScreen(static_cast<uint8_t>(screenlib::glyph::kDarkShade));
  DrawWindow(1, 1, 80, 4, 3, 11, 2, "-1");
  SetColors(0, 11);
  WriteAt(33, 2, "I N S T A L L");
}

void TInstaller::ShadeRows(int first_row) const {
  SetColors(7, 0);
  const std::string shade(80, screenlib::glyph::kDarkShade);
  for (int row = first_row; row <= 24; ++row) WriteAt(1, row, shade);
}

void TInstaller::RunSteps() {
  ShadeRows(5);
  ShowDriveInfo();
  ChooseOptions();
  MakeTargetDirs();
  ShowInstallScreen();
  for (int k = 1; k <= PackageCount; ++k)
    if (Selected[k] != 1) UnpackPackage(k);
  // Success only when every unpacking ended with exit code 0, what the
  // archive lists arrived, and the product's program is there (nothing is
  // selected, or there was no archive, otherwise).
  if (AllUnpacked && ProductInstalled())
    ShowSuccess();
  else
    ShowFailure();
}

bool TInstaller::ProductInstalled() const {
  auto attributes =
      pc::dos::GetAttributes(TargetDir.str() + "\\" + std::string(ProgramName) + ".exe");
  return attributes && (*attributes & pc::dos::attr::kDirectory) == 0;
}

void TInstaller::Done(std::string_view name) {
  TScreen::Done(name);
  // The tear-down reports nothing: what its commands do is not examined,
  // failed deletions are ignored, and the configuration program's result
  // (a missing one included) changes nothing.
  pc::dos::IgnoreError(DosCommand("cd\\"));
  std::string_view below_root =
      TargetDir.view().substr(TargetDir.size() < 3 ? TargetDir.size() : 3);
  pc::dos::IgnoreError(DosCommand("cd " + std::string(below_root)));
  const std::string t = Temp(100);
  for (std::string_view file : {"\\install.exe", "\\unzip.exe", "\\install.scr"})
    pc::dos::IgnoreError(pc::dos::Delete(t + std::string(file)));
  // A product whose unpacking failed is not configured: its configuration
  // would set up the boot files for what is not all there.
  if (AllUnpacked) pc::dos::IgnoreError(pc::dos::Exec(kConfigProgram, ""));
  pc::dos::IgnoreError(pc::dos::Delete(kConfigProgram));
}

}  // namespace install
