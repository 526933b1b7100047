// DOS path names: drives mapped to host directories, components matched
// without regard to case, ".." held at the drive's root.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/error.h"

namespace pc::dos {

// A fully qualified DOS path: drive and components, CP437.
struct QualifiedPath {
  int drive = 0;  // 0 = A:
  std::vector<std::string> components;
  std::string str() const;  // "D:\MENU\MENU.ZIP", "C:\" for the root
};

enum class Device { kNone, kNul, kPrn, kCon, kAux };

// The device a name stands for: NUL, PRN, LPT1, CON, AUX, COM1, also with an
// extension ("NUL.TXT"), as DOS has it.
Device DeviceOf(std::string_view component);

// A name as DOS takes it in a path: trailing dots and blanks dropped
// ("PRN " is PRN, "MENU." is MENU); empty when nothing is left ("...").
// Qualify applies it to every component, so whoever checks names that will
// be opened (the unpacker's device refusal) checks them after it too.
std::string NormalName(std::string_view component);

// The device a DOS path names by its last component, as opening it finds it.
Device DeviceOfPath(std::string_view path);

// Qualifies `path` against the current drive and that drive's current
// directory. kInvalidDrive for a drive that is not mapped; kPathNotFound for
// characters DOS does not allow in names.
Result<QualifiedPath> Qualify(std::string_view path, bool allow_wildcards = false);

// Where a qualified path lies on the host. Every directory on the way must
// exist (kPathNotFound otherwise); the last component is matched without
// regard to case, and keeps its given case when nothing matches.
struct HostLocation {
  std::filesystem::path host;
  int drive = 0;
  bool exists = false;
  bool is_directory = false;
  bool is_root = false;
  bool is_link = false;  // a symbolic link on the host (only the unpacker cares)
};

// Checks the drive (not ready: the critical error, answered by the program's
// handler) and maps the path.
Result<HostLocation> Locate(const QualifiedPath& path);
Result<HostLocation> Locate(std::string_view path);

// Host directory of a mapped drive (no readiness check).
const std::filesystem::path* DriveRoot(int drive);
bool DriveExists(int drive);
bool DriveReadOnly(int drive);

// Runs the critical-error handler until the drive is ready or the handler
// fails the call; kNone when ready.
Error CheckDriveReady(int drive);
// The same for a write: a read-only drive is write-protected.
Error CheckDriveWritable(int drive);

// The host name for a new DOS component (CP437 → UTF-8).
std::string HostName(std::string_view component);
// The DOS name of a host directory entry (UTF-8 → CP437).
std::string DosName(const std::string& host_name);

// DOS wildcard match of one name against a pattern ("*.*", "MENU?.BAT"),
// without regard to case; name and extension are matched apart.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace pc::dos
