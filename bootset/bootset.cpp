// BOOTSET: prepares the machine for the menu after its installation. Run in
// the menu directory, it points Menu.ini at the current drive, backs up and
// cleans C:\AUTOEXEC.BAT, and then writes C:\MENU.BAT or, when C:\ is not
// yet on the search path, puts it there in the boot file.
#include <string>

#include "bootset/boot_file.h"
#include "bootset/boot_rules.h"
#include "bootset/changes.h"
#include "bootset/ini_file.h"
#include "bootset/report.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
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
void UpdateSettings(char drive, bootset::Changes& changes) {
  bootset::IniLoad(kIniBaseName);
  std::string stored(pc::Cut(bootset::IniRead(kSection, kPathKey), 1));
  if (stored != std::string(1, drive))
    bootset::IniWrite(kSection, kPathKey, "pfad=" + std::string(1, drive) + ":\\MENU\\", changes);
}

// Every file of the run is written as a new version first; they take their
// files' places together at the end, so a run that cannot finish leaves
// them all as they were.
int Body() {
  screenlib::SetColorsPlain(7, 0);
  pc::crt::ClrScr();
  bootset::WriteStartLine();
  const char drive = CurrentDriveLetter();
  bootset::Changes changes;
  UpdateSettings(drive, changes);

  bootset::BootFile boot = bootset::ReadBootFile();
  if (!boot.usable()) {
    // The settings are brought up to date even so.
    changes.CommitAll();
    bootset::EndUnusable(boot);
  }
  bootset::BootTable lines = boot.lines;
  bootset::CommentOutShells(lines);
  const bool root_on_path = bootset::SearchPathHasRoot(pc::dos::GetEnv("PATH"));
  // Without C:\ on the path it goes into the boot file's PATH lines; when
  // there is none, C:\MENU.BAT is written as with C:\ on the path, since
  // exit code 0 would claim a search path that was not extended.
  const bool path_extended = !root_on_path && bootset::ExtendSearchPath(lines);
  bootset::PrepareBootFiles(boot, lines, changes);
  if (path_extended) {
    changes.CommitAll();
    bootset::WriteCompletionLines();
    return kSearchPathExtended;
  }
  if (!bootset::PrepareMenuBat(drive, changes)) {
    changes.CommitAll();
    bootset::FatalEnd();
  }
  changes.CommitAll();
  bootset::WriteCompletionLines();
  if (!root_on_path) bootset::WriteSearchPathHint();
  return kMenuBatWritten;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
