// BOOTSET: prepares the machine for the menu after its installation. Run in
// the menu directory, it points Menu.ini at the current drive, backs up and
// cleans C:\AUTOEXEC.BAT, and then writes C:\MENU.BAT or, when C:\ is not
// yet on the search path, puts it there in the boot file.
#include <string>

#include "bootset/boot_file.h"
#include "bootset/boot_rules.h"
#include "bootset/ini_file.h"
#include "bootset/report.h"
#include "pc/crt.h"
#include "pc/dos_dir.h"
#include "pc/dos_env.h"
#include "pc/pstring.h"
#include "pc/runtime.h"
#include "screenlib/file_copy.h"
#include "screenlib/video.h"

namespace {

constexpr std::string_view kIniBaseName = "Menu";
constexpr std::string_view kSection = "[MENU]";
constexpr std::string_view kPathKey = "pfad";
// The program that starts BOOTSET tells the two good ends apart by these.
constexpr int kMenuBatWritten = 1;
constexpr int kSearchPathExtended = 0;

char CurrentDriveLetter() {
  auto dir = pc::dos::CurrentDirectory();
  if (!dir) pc::rt::RuntimeError(pc::dos::Code(dir.error()));
  return dir->front();
}

// The settings must name the menu directory of the drive BOOTSET runs on;
// only the drive letter of the stored path is compared (case counts), and
// a missing key counts as a different drive.
void UpdateSettings(char drive) {
  bootset::IniLoad(kIniBaseName);
  std::string stored(pc::Cut(bootset::IniRead(kSection, kPathKey), 1));
  if (stored != std::string(1, drive))
    bootset::IniWrite(kSection, kPathKey, "pfad=" + std::string(1, drive) + ":\\MENU\\");
}

int Body() {
  screenlib::SetColorsPlain(7, 0);
  pc::crt::ClrScr();
  bootset::WriteStartLine();
  const char drive = CurrentDriveLetter();
  UpdateSettings(drive);

  bootset::BootTable lines = bootset::ReadBootFile();
  // The backup holds the boot file as it was before this run.
  screenlib::CopyFile(bootset::kBootFile, bootset::kBackupFile);
  bootset::CommentOutShells(lines);
  bootset::WriteBootFile(lines);

  if (bootset::SearchPathHasRoot(pc::dos::GetEnv("PATH"))) {
    if (!bootset::WriteMenuBat(drive)) bootset::FatalEnd();
    bootset::WriteCompletionLines();
    return kMenuBatWritten;
  }
  lines = bootset::ReadBootFile();
  bootset::ExtendSearchPath(lines);
  bootset::WriteBootFile(lines);
  bootset::WriteCompletionLines();
  return kSearchPathExtended;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
