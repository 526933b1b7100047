// The installation window: copy of the archive, the two unpacker runs
// through the command processor, and the progress bar.
#include <string>

#include "install/config.h"
#include "install/installer.h"
#include "install/rules.h"
#include "pc/dos/dir.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/dos/file.h"
#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/text_file.h"
#include "screenlib/file_copy.h"
#include "screenlib/windows.h"

namespace install {

using namespace pc::literals;

namespace {

constexpr int kBarColumn = 9;
// The bar covers columns 9 to 58, which leaves column 59 free before the percentage at column 60.
constexpr int kBarCells = 50;

}  // namespace

void TInstaller::WriteFreeSpace() {
  // '@' is 64, so 'D' becomes drive number 4. This relies on TargetDrive being upper case.
  FreeKB = static_cast<int32_t>(pc::dos::DiskFree(TargetDrive - '@') / 1024);
  WriteAt(50, 7, " Frei : " + std::to_string(FreeKB) + " KB");
}

void TInstaller::ShowInstallScreen() {
  // This cut to 80 characters is for display only; UnpackPackage reads TEMP again, cut to 100, for
  // its commands.
  const std::string t = TempOr(pc::dos::GetEnv("TEMP"), 80);
  SetColors(0, 15);
  MoveTo(1, 25);
  pc::crt::ClrEol();
  DrawWindow(1, 10, 80, 23, 2, 10, 3, "Installiere das Programm ...");
  SetColors(15, 2);
  WriteFreeSpace();
  SetColors(0, 10);
  WriteAt(5, 12, "Programm : " + std::string(ProductLine));
  WriteAt(5, 14, "Kopiere Datei                nach ");
  WriteAt(5, 16, "Ausführen der Datei : "_cp437.str() + t + "\\UNZIP.EXE");
  WriteAt(5, 17, "Entpacke Datei : ");
  WriteAt(5, 18, "In Verzeichnis : ");
  WriteAt(2, 21, std::string(78, screenlib::glyph::kHorizontal));
  ResetProgress();
}

void TInstaller::ResetProgress() {
  WriteAt(kBarColumn, 22, std::string(kBarCells, screenlib::glyph::kLightShade));
  WriteAt(60, 22, "0.00 % fertig");
}

void TInstaller::UnpackPackage(int k) {
  SetColors(15, 2);
  // WriteAt replaces only the cells it writes, so the names of the previous package are blanked
  // first. The 14 blanks here cover an 8.3 name of 12 characters and the space on each side.
  WriteAt(19, 14, std::string(14, ' '));
  WriteAt(5, 15, std::string(44, ' '));
  WriteAt(22, 17, std::string(48, ' '));
  WriteAt(22, 18, std::string(41, ' '));

  // Packages count from 1 and the table from 0. An empty entry, as the first one is, leaves the
  // package directory equal to TargetDir.
  const pc::PString<100> package_dir =
      TargetDir.str() + std::string(SubDirs[static_cast<std::size_t>(k - 1)]);
  // StartDir already ends in a backslash, while package_dir gets one added below.
  const pc::PString<100> source = StartDir.str() + std::string(ArchiveName);
  const pc::PString<100> archive_copy = package_dir.str() + "\\" + std::string(ArchiveName);

  WriteAt(19, 14, ' ' + std::string(ArchiveName) + ' ');
  WriteAt(5, 15, " " + archive_copy.str() + " ");
  screenlib::CopyFile(source, archive_copy);
  WriteFreeSpace();
  WriteAt(22, 17, ArchiveName);
  WriteAt(22, 18, package_dir);

  const pc::PString<100> t = TempOr(pc::dos::GetEnv("TEMP"), 100);
  const auto commands = UnpackCommands(t, archive_copy);
  const bool listed = RanWithoutError(commands[0]);
  // Kept apart from the line above so that the extraction runs even when the listing failed.
  const bool extracted = RanWithoutError(commands[1]);
  // The list is read only after both runs succeeded, and before the "cd.." below, because it and
  // its entries are looked up relative to the current directory. The flag is only ever cleared
  // here, so one failed package marks the whole installation.
  if (!listed || !extracted || !ListedEntriesPresent()) AllUnpacked = false;
  WriteFreeSpace();
  // The archive copy's removal and the way back: DosCommand shows a command
  // processor that cannot start, what the commands do is not examined.
  pc::dos::IgnoreError(DosCommand(commands[2]));
  pc::dos::IgnoreError(DosCommand(commands[3]));
  SetColors(0, 10);
  ShowProgress(k);
}

bool TInstaller::RanWithoutError(std::string_view command) {
  // The exit code is asked for only once the command has started, as otherwise it would say
  // nothing about this command.
  return DosCommand(command) == pc::dos::Error::kNone && pc::dos::ChildExitCode() == 0;
}

bool TInstaller::ListedEntriesPresent() const {
  pc::dos::TextReader list;
  if (list.Open(ListFileName) != pc::dos::Error::kNone) return false;
  std::string name;
  while (!list.Eof()) {
    // npos sets no length limit, so a long name is not cut into one that does not exist. A read
    // error counts as a missing entry.
    if (list.ReadLine(name, std::string::npos) != pc::dos::Error::kNone) return false;
    const ListedEntry entry = ListedEntryOf(name);
    auto attributes = pc::dos::GetAttributes(entry.dos_path);
    // A file where the list names a directory, or the reverse, fails just as a missing entry does.
    if (!attributes || ((*attributes & pc::dos::attr::kDirectory) != 0) != entry.directory)
      return false;
  }
  return true;
}

// Draws the dark cells over the light ones from the left and erases nothing, so ResetProgress has
// to come first.
void TInstaller::ShowProgress(int k) {
  WriteAt(kBarColumn, 22,
          std::string(static_cast<std::size_t>(ProgressCells(k)), screenlib::glyph::kDarkShade));
  WriteAt(60, 22, ProgressText(k));
}

}  // namespace install
