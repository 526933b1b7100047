// DOS files by handle (interrupt 21h functions 3Ch-43h, 56h), with the
// read-only attribute enforced by us, for root too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pc/dos/error.h"

namespace pc::dos {

namespace attr {
inline constexpr uint8_t kReadOnly = 0x01;
inline constexpr uint8_t kHidden = 0x02;
inline constexpr uint8_t kSystem = 0x04;
inline constexpr uint8_t kVolume = 0x08;
inline constexpr uint8_t kDirectory = 0x10;
inline constexpr uint8_t kArchive = 0x20;
}  // namespace attr

enum class Access : uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };
enum class Origin : uint8_t { kStart = 0, kCurrent = 1, kEnd = 2 };

using Handle = uint16_t;
inline constexpr Handle kStdin = 0;
inline constexpr Handle kStdout = 1;
inline constexpr Handle kStderr = 2;
inline constexpr int kMaxHandles = 20;  // FILES per program

// 3Ch: creates or truncates; `attributes` as 43h sets them.
Result<Handle> Create(std::string_view path, uint8_t attributes = 0);
// 3Dh.
Result<Handle> Open(std::string_view path, Access access);
// 3Eh.
Error Close(Handle h);
// 3Fh: bytes read (0 at the end of the file).
Result<uint32_t> Read(Handle h, void* buffer, uint32_t count);
// 40h: bytes written; fewer than asked when the disk is full. A count of 0
// cuts the file at the current position.
Result<uint32_t> Write(Handle h, const void* buffer, uint32_t count);
// 42h: the new position.
Result<uint32_t> Seek(Handle h, int32_t offset, Origin origin);
// 41h.
Error Delete(std::string_view path);
// Closes and deletes a file the program created and could not finish, so no
// part of it is left. Should that fail as well nothing more can be done: the
// caller reports its own failure.
void RemoveUnfinished(Handle h, std::string_view path);
// 56h (same drive only).
Error Rename(std::string_view from, std::string_view to);
// Not DOS functions: the steps of pc/dos/replace.h, on host paths because the
// file replaced may be one a host link on `drive` names, anywhere.
// Creates the file `host`, which must not exist yet (kFileExists, also for a
// dangling link), its growth counted against `drive`. It stays locked
// (flock, shared) while open, so that whoever finds it can tell whether its
// writer still runs.
Result<Handle> CreateNewOnHost(const std::filesystem::path& host, int drive);
// Puts the host file `from` in the place of `to` in one step (the host's
// rename), so `to` is never missing or half there; an old `to` goes as a
// whole and its space comes back to `drive`.
Error RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, int drive);
// Deletes the host file `path`, its space back to `drive`.
void DeleteOnHost(const std::filesystem::path& path, int drive);
// 68h: what was written through `h` is on the disk.
Error CommitFile(Handle h);
// 4300h / 4301h.
Result<uint8_t> GetAttributes(std::string_view path);
Error SetAttributes(std::string_view path, uint8_t attributes);
// 5700h: DOS packed time and date of an open file.
struct FileStamp {
  uint16_t time, date;
};
Result<FileStamp> GetStamp(Handle h);

// 45h: a second handle on the same file or device.
Result<Handle> Duplicate(Handle h);
// 46h: `target` (0 or 1 for redirection) becomes a copy of `source`;
// whatever `target` was is closed first.
Error ForceDuplicate(Handle source, Handle target);
// The host fd a child gets behind DOS handle 0 or 1: the file's, /dev/null
// for NUL, -1 for the console. The caller closes it after starting the child.
int InheritableDescriptor(Handle h);
// The drive of the file behind a handle; -1 for devices.
int HandleDrive(Handle h);

// Gives a file what an archive stored for it on a Unix host: its permission
// bits within the process's file-creation mask (umask), and modification time
// (seconds since 1970); either may be absent.
Error KeepHostModeAndTime(std::string_view path, std::optional<uint32_t> unix_mode,
                          std::optional<int64_t> unix_time);

// Whether a handle is a character device, and whether it is the console.
bool IsConsole(Handle h);
uint32_t FileSize(Handle h);  // 0 for devices and bad handles

// Attributes kept on a host file: read-only as the lack of the owner's write
// bit, hidden, system and archive in the extended attribute user.DOSATTRIB
// ("0x22"), as Samba, Wine and DOS emulators keep them.
namespace host_attr {
uint8_t Get(const std::string& host_path, bool is_directory);
// Only the hidden and system bits (no stat).
uint8_t Hidden(const std::string& host_path);
bool Set(const std::string& host_path, uint8_t attributes);
}  // namespace host_attr

// Releases every handle of the process (the end of a program).
void CloseAll();

}  // namespace pc::dos
