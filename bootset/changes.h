// The files one run of BOOTSET rewrites (Menu.ini, the backup, the boot
// file, C:\MENU.BAT). Each new version is written beside its file and must
// be complete before any of them takes its file's place, so a full or
// write-protected disk leaves every one of them as it was.
#pragma once

#include <string_view>
#include <vector>

#include "pc/dos/replace.h"

namespace bootset {

class Changes {
 public:
  // Writes `bytes` as the new version of `path`. When that fails, the run
  // ends at once (FailedEnd) with no file changed.
  void Prepare(std::string_view path, std::string_view bytes);
  // The same for a replacement already begun.
  void Prepare(pc::dos::FileReplacement replacement, std::string_view bytes);
  // Puts every new version in its file's place, in the order prepared.
  void CommitAll();

 private:
  // The lines naming the file and the reason, then the end with the DOS
  // error code; the new versions not yet in place are removed first.
  [[noreturn]] void FailedEnd(std::string_view path, pc::dos::Error error, bool nothing_changed);

  std::vector<pc::dos::FileReplacement> pending_;
};

}  // namespace bootset
