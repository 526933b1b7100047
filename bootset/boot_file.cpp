/*
 * Reads the boot file as lines for the rules and again as raw bytes for the backup, then queues
 * the files to be replaced. An unusable result carries no bytes, so callers test usable() before
 * preparing anything. Nothing queued here takes effect until CommitAll.
 */
#include "bootset/boot_file.h"

#include <utility>

#include "bootset/line_io.h"
#include "bootset/report.h"
#include "pc/runtime/runtime.h"
#include "pc/runtime/text_file.h"

namespace bootset {

BootFile ReadBootFile() {
  BootFile boot;
  pc::dos::TextReader in;
  boot.error = in.Open(kBootFile);
  if (boot.error != pc::dos::Error::kNone) return boot;
  ReadLines read = ReadAllLines(in, kBootLinesCapacity);
  boot.error = read.error;
  boot.too_long = read.too_many;
  boot.lines = std::move(read.lines);
  if (!boot.usable()) return boot;
  auto bytes = ReadBytes(kBootFile);
  if (!bytes) {
    boot.error = bytes.error();
    return boot;
  }
  boot.bytes = std::move(*bytes);
  return boot;
}

void EndUnusable(const BootFile& boot) {
  // Tested first because error is normally kNone here, which gives no code to report.
  if (boot.too_long) FatalEnd();
  pc::rt::RuntimeError(pc::dos::Code(boot.error));
}

void PrepareBootFiles(const BootFile& boot, const BootTable& lines, Changes& changes) {
  // The boot file changes only beside a complete backup of it.
  changes.Prepare(kBackupFile, boot.bytes);
  changes.Prepare(kBootFile, JoinLines(lines));
}

bool PrepareMenuBat(char drive, Changes& changes) {
  pc::dos::FileReplacement menu_bat;
  // Begun here because Prepare by path would end the run on failure instead of returning false.
  if (menu_bat.Begin(kMenuBatFile) != pc::dos::Error::kNone) return false;
  changes.Prepare(std::move(menu_bat), JoinLines(MenuBatLines(drive)));
  return true;
}

}  // namespace bootset
