/*
 * Maps a program's DOS handles to host descriptors and devices. Handles builds a fixed table on
 * first use; the opening and duplicating calls fill its slots, and Read, Write and Seek look them
 * up through Get and branch on the kind of entry. DOS paths go through Qualify and Locate before
 * the host is touched, and Create, Open and Rename look for a device name in between. On drives
 * with a fixed size, the free-byte count in the machine state is adjusted as files are written,
 * cut or deleted. Printer faults go through RunCriticalError, so the program's handler can ask for
 * a retry.
 */
#include "pc/dos/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>

#include "pc/dos/console.h"
#include "pc/dos/critical_error.h"
#include "pc/dos/path.h"
#include "pc/dos/printer_spool.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"

namespace pc::dos {

namespace {

// kClosed marks a free slot, so resetting an entry to its defaults is what frees a handle.
enum class Kind : uint8_t { kClosed, kFile, kNul, kPrn, kCon };

// Entries are copied by value when a handle is duplicated; each copy that owns a descriptor must
// hold one of its own, or closing one handle would close the other's file.
struct Entry {
  Kind kind = Kind::kClosed;
  int fd = -1;  // host fd for files, the printer and redirected handles
  // Checked by Read and Write before they look at the kind, so it holds for devices too.
  Access access = Access::kRead;
  // The drive whose free bytes the file's writes use up; -1 for devices and for input handed down
  // from a parent.
  int drive = -1;
  // False for the standard handles set up at the start: closing one frees the slot but leaves the
  // host descriptor open.
  bool owns_fd = true;
  // PRN for a printer command: where the job began in the spool file, and
  // when it was last written to.
  int64_t job_start = 0;
  // 0 until the first write, which keeps the silence test in Write from ending a job that has not
  // begun.
  int64_t last_write_ms = 0;
};

struct Table {
  std::array<Entry, kMaxHandles> entries;
  // One line for the whole table: two handles on CON read on from the same rest.
  std::string console_line;  // CON input not yet read
  bool initialised = false;
};

// The table is filled on first use, from the redirections that the Process holds by then, and
// again after CloseAll has cleared the flag. Redirected input and output become files, otherwise
// CON.
Table& Handles() {
  static Table t;
  if (!t.initialised) {
    t.initialised = true;
    Process& p = Process::Current();
    auto stdio = [&](Handle h, int fd, Access a, int drive) {
      Entry& e = t.entries[h];
      if (fd >= 0) {
        e = {Kind::kFile, fd, a, drive, false};
      } else {
        e = {Kind::kCon, -1, Access::kReadWrite, -1, false};
      }
    };
    stdio(kStdin, p.redirect_in, Access::kRead, -1);
    stdio(kStdout, p.redirect_out, Access::kWrite, p.redirect_out_drive);
    // Standard error stays on the console even when output is redirected.
    stdio(kStderr, -1, Access::kWrite, -1);
    t.entries[3] = {Kind::kNul, -1, Access::kReadWrite, -1, false};
    t.entries[4] = {Kind::kPrn, -1, Access::kWrite, -1, false};
  }
  return t;
}

// Null stands for both a number out of range and a closed handle. The pointer leads into the
// table, so closing the handle resets what it points to.
Entry* Get(Handle h) {
  if (h >= kMaxHandles) return nullptr;
  Entry& e = Handles().entries[h];
  return e.kind == Kind::kClosed ? nullptr : &e;
}

// Begins at 5, as 0 to 4 are the standard handles, even when one of those is closed. The slot is
// not reserved: the caller must fill it before asking for another.
Result<Handle> FreeHandle() {
  auto& entries = Handles().entries;
  for (Handle h = 5; h < kMaxHandles; ++h)
    if (entries[h].kind == Kind::kClosed) return h;
  return Error::kTooManyOpenFiles;
}

// Takes over the entry's descriptor. When the table is full it closes an owned one, so callers
// need no cleanup of their own.
Result<Handle> Allocate(const Entry& entry) {
  auto h = FreeHandle();
  if (h)
    Handles().entries[*h] = entry;
  else if (entry.owns_fd && entry.fd >= 0)
    ::close(entry.fd);
  return h;
}

// What has no closer DOS error becomes access denied.
Error FromErrno(int e) {
  switch (e) {
    case ENOENT:
      return Error::kFileNotFound;
    case ENOTDIR:
      return Error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return Error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return Error::kAccessDenied;
    case EBADF:
      return Error::kInvalidHandle;
    case ENOMEM:
      return Error::kInsufficientMemory;
    case EEXIST:
      return Error::kFileExists;
    case EXDEV:
      return Error::kNotSameDevice;
    default:
      return Error::kAccessDenied;
  }
}

// Free bytes of drives with a fixed size, kept in the machine state.
bool TracksFree(int drive) {
  // The range test comes first because devices carry the drive -1, which must not index the array.
  return drive >= 0 && drive < kDriveCount && State().dos.free_known[drive];
}

void GiveBack(int drive, int64_t bytes) {
  if (!TracksFree(drive) || bytes <= 0) return;
  // The machine's programs share this count, so adding to it is done under the machine's lock.
  Machine::Lock lock(CurrentMachine());
  State().dos.free_bytes[drive] += bytes;
}

// A missing file counts as 0 bytes, for which GiveBack does nothing.
int64_t HostSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// The condition reads the configuration anew each time, so paper put in before a retry is noticed.
Error PrinterReady() {
  return RunCriticalError(critical::kOutOfPaper, -1, Error::kPrinterOutOfPaper,
                          [] { return !CurrentMachine().config().printer_paper; });
}

// The printer's host file, opened as a printer answers: when it cannot be,
// the program's handler hears of a write fault and may retry (once the
// file's directory is there, say, or machine.ini names another).
Result<int> OpenPrinter() {
  int fd = -1;
  Error e = RunCriticalError(critical::kWriteFault, -1, Error::kWriteFault, [&] {
    // The name is taken inside the loop, as a retry may have loaded another one. O_APPEND puts
    // each write at the end of the spool file, after whatever is there by then.
    fd = ::open(CurrentMachine().config().printer.c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return fd < 0;
  });
  if (e != Error::kNone) return e;
  return fd;
}

// All of `count` to the printer: a printer takes everything or has a write
// fault (its file's disk full, say), which the handler may retry.
Result<uint32_t> WritePrinter(int fd, const void* buffer, uint32_t count) {
  // Kept outside the condition so that a retry goes on where the fault came: if 60 of 100 bytes
  // went out, the next attempt starts at byte 60 and prints nothing twice.
  uint32_t done = 0;
  Error e = RunCriticalError(critical::kWriteFault, -1, Error::kWriteFault, [&] {
    while (done < count) {
      ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return true;
      done += static_cast<uint32_t>(n);
    }
    return false;
  });
  // Once some bytes are out, a failed call gives their count instead of the error.
  if (e != Error::kNone && done == 0) return e;
  return done;
}

Result<Entry> OpenDevice(Device d, Access access) {
  switch (d) {
    case Device::kNul:
    case Device::kAux:
      // AUX behaves as NUL: reads give nothing and writes are swallowed.
      return Entry{Kind::kNul, -1, access, -1, true};
    case Device::kCon:
      return Entry{Kind::kCon, -1, access, -1, true};
    case Device::kPrn: {
      // Paper is asked for before the file is opened, so a printer without paper leaves no
      // descriptor behind.
      if (Error e = PrinterReady(); e != Error::kNone) return e;
      Result<int> fd = OpenPrinter();
      if (!fd) return fd.error();
      // The job begins at the present end of the spool file, after the output of earlier jobs. The
      // handle is for writing only, whatever access was asked for.
      return Entry{Kind::kPrn, *fd, Access::kWrite, -1, true, ::lseek(*fd, 0, SEEK_END), 0};
    }
    case Device::kNone:
      break;
  }
  return Error::kFileNotFound;
}

bool LastIsDevice(const QualifiedPath& q, Device& d) {
  // Only the last component counts, so a device name is recognised behind a directory as well.
  d = q.components.empty() ? Device::kNone : DeviceOf(q.components.back());
  return d != Device::kNone;
}

// The process's file-creation mask, read without setting it (umask() would
// open it for other threads for a moment); without /proc, group and others
// may not write.
mode_t CreationMask() {
  // The line holds the mask in octal: "Umask:" followed by 0022 gives 022. strtoul skips the blank
  // space in front.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
  return 022;
}

}  // namespace

namespace host_attr {

namespace {
// The attributes kept in the extended attribute, if it is there.
std::optional<uint8_t> Stored(const std::string& host_path) {
  char buf[64];
  // One byte of the buffer is held back for the zero set below, as getxattr does not end the value
  // with one. A value too long for it fails the call and counts as absent.
  ssize_t n = ::getxattr(host_path.c_str(), "user.DOSATTRIB", buf, sizeof buf - 1);
  if (n <= 2 || buf[0] != '0' || (buf[1] != 'x' && buf[1] != 'X')) return std::nullopt;
  buf[n] = '\0';
  // Read-only and directory are masked out, because Get takes those two from the host's mode and
  // file type.
  return static_cast<uint8_t>(std::strtoul(buf + 2, nullptr, 16) &
                              (attr::kHidden | attr::kSystem | attr::kArchive));
}
}  // namespace

// Spares the stat that Get needs, which matters to ListDirectory with its many entries.
uint8_t Hidden(const std::string& host_path) {
  return Stored(host_path).value_or(0) & (attr::kHidden | attr::kSystem);
}

uint8_t Get(const std::string& host_path, bool is_directory) {
  // A file without a stored value counts as changed since the last backup, a directory as having
  // no attributes.
  uint8_t a = Stored(host_path).value_or(is_directory ? 0 : attr::kArchive);
  struct stat st {};
  if (::stat(host_path.c_str(), &st) == 0) {
    // Only the owner's write bit decides, not whether this process could write.
    if (!(st.st_mode & S_IWUSR)) a |= attr::kReadOnly;
    if (S_ISDIR(st.st_mode)) a |= attr::kDirectory;
  }
  return a;
}

bool Set(const std::string& host_path, uint8_t attributes) {
  struct stat st {};
  if (::stat(host_path.c_str(), &st) != 0) return false;
  mode_t mode = st.st_mode & 07777;
  // Read-only takes away the write bits of owner, group and others, but clearing it gives back
  // only the owner's: 0664 becomes 0444 and then 0644.
  mode = (attributes & attr::kReadOnly) ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                        : (mode | S_IWUSR);
  // The mode is left alone when it already fits, since chmod is refused to those who do not own
  // the file.
  if (mode != (st.st_mode & 07777) && ::chmod(host_path.c_str(), mode) != 0) return false;
  char buf[16];
  int n = std::snprintf(buf, sizeof buf, "0x%x",
                        attributes & (attr::kHidden | attr::kSystem | attr::kArchive));
  // File systems without extended attributes keep only read-only.
  ::setxattr(host_path.c_str(), "user.DOSATTRIB", buf, static_cast<size_t>(n), 0);
  return true;
}

}  // namespace host_attr

Result<Handle> Create(std::string_view path, uint8_t attributes) {
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  Device d;
  // A device name opens the device and makes no file; the attributes are then ignored.
  if (LastIsDevice(*q, d)) {
    auto e = OpenDevice(d, Access::kReadWrite);
    if (!e) return e.error();
    return Allocate(*e);
  }
  if (q->components.empty()) return Error::kAccessDenied;
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  int64_t old_size = 0;
  if (loc->exists) {
    if (loc->is_directory) return Error::kAccessDenied;
    if (host_attr::Get(loc->host, false) & attr::kReadOnly) return Error::kAccessDenied;
    // Must be read before the open, which cuts the file to nothing.
    old_size = HostSize(loc->host);
  }
  // The handle first, as DOS takes it: a call that fails leaves the file as it was.
  auto h = FreeHandle();
  if (!h) return h;
  int fd = ::open(loc->host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno(errno);
  // Only now is the old content gone, so only now do its bytes count as free.
  GiveBack(loc->drive, old_size);
  host_attr::Set(loc->host, static_cast<uint8_t>((attributes & ~attr::kReadOnly) | attr::kArchive));
  Handles().entries[*h] = Entry{Kind::kFile, fd, Access::kReadWrite, loc->drive, true};
  // A read-only attribute given at creation applies after the handle is open.
  if (attributes & attr::kReadOnly) host_attr::Set(loc->host, attributes | attr::kArchive);
  return h;
}

Result<Handle> Open(std::string_view path, Access access) {
  // The values 0, 1 and 2 are read, write and both; a caller may have cast any other number to the
  // type.
  if (static_cast<uint8_t>(access) > 2) return Error::kInvalidAccessCode;
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  Device d;
  if (LastIsDevice(*q, d)) {
    auto e = OpenDevice(d, access);
    if (!e) return e.error();
    return Allocate(*e);
  }
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (!loc->exists) return Error::kFileNotFound;
  if (loc->is_directory) return Error::kAccessDenied;
  // Reading works on a write-protected drive and on a read-only file, so both checks are for
  // writing only.
  if (access != Access::kRead) {
    if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
    if (host_attr::Get(loc->host, false) & attr::kReadOnly) return Error::kAccessDenied;
  }
  int flags = access == Access::kRead ? O_RDONLY : access == Access::kWrite ? O_WRONLY : O_RDWR;
  int fd = ::open(loc->host.c_str(), flags | O_CLOEXEC);
  // Root may open what the host refuses others; the attribute check above
  // is what counts.
  if (fd < 0) return FromErrno(errno);
  // If no handle is free, Allocate closes the descriptor just opened.
  return Allocate(Entry{Kind::kFile, fd, access, loc->drive, true});
}

// The slot is freed even when ending the print job fails; the error tells of the job, and the
// handle is closed all the same.
Error Close(Handle h) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  Error job = Error::kNone;
  // Closing PRN ends the print job.
  if (e->kind == Kind::kPrn && e->fd >= 0)
    job = printer::EndJob(e->job_start, ::lseek(e->fd, 0, SEEK_END));
  if (e->owns_fd && e->fd >= 0) ::close(e->fd);
  *e = Entry{};
  return job;
}

void CloseAll() {
  // At a program's end DOS closes every handle and reports nothing.
  for (Handle h = 0; h < kMaxHandles; ++h) IgnoreError(Close(h));
  // The next use of a handle builds the standard ones again.
  Handles().initialised = false;
}

Result<uint32_t> Read(Handle h, void* buffer, uint32_t count) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  if (e->access == Access::kWrite) return Error::kAccessDenied;
  // Nothing asked, nothing read: not even a line from the console.
  if (count == 0) return 0u;
  switch (e->kind) {
    case Kind::kNul:
    case Kind::kPrn:
      return 0u;
    case Kind::kCon: {
      std::string& line = Handles().console_line;
      if (line.empty()) line = ReadConsoleLine();
      // Ctrl-Z ends console input: what was typed before it is read, then
      // the end of the file; the rest of its line is dropped.
      std::size_t end = std::min(line.find('\x1A'), line.size());
      // After "ab", Ctrl-Z and Enter, the first read gives "ab" and leaves the Ctrl-Z in front;
      // the next one comes here, drops the rest and returns 0. A bare Enter is still two bytes, CR
      // and LF, and so no end of file.
      if (end == 0) {
        line.clear();
        return 0u;
      }
      uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(end));
      std::memcpy(buffer, line.data(), n);
      // What did not fit the caller's buffer stays for the next read, which then does not wait for
      // the keyboard.
      line.erase(0, n);
      return n;
    }
    case Kind::kFile: {
      uint32_t done = 0;
      // A host read may stop short, on a pipe for instance; the loop goes on until the count is
      // reached or the file ends.
      while (done < count) {
        ssize_t n = ::read(e->fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0) {
          if (errno == EINTR) continue;
          // Bytes already in the buffer count more than the error that followed them.
          return done ? Result<uint32_t>(done) : Result<uint32_t>(FromErrno(errno));
        }
        if (n == 0) break;
        done += static_cast<uint32_t>(n);
      }
      return done;
    }
    case Kind::kClosed:
      break;
  }
  return Error::kInvalidHandle;
}

Result<uint32_t> Write(Handle h, const void* buffer, uint32_t count) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  if (e->access == Access::kRead) return Error::kAccessDenied;
  switch (e->kind) {
    case Kind::kNul:
      return count;
    case Kind::kCon:
      WriteConsole(std::string_view(static_cast<const char*>(buffer), count));
      return count;
    case Kind::kPrn: {
      // Asked on each write, since the paper can run out while the handle is open.
      if (Error err = PrinterReady(); err != Error::kNone) return err;
      // Output after a silence starts a new job; the one before is done.
      int64_t now = MonotonicMicroseconds() / 1000;
      if (e->fd >= 0 && e->last_write_ms && now - e->last_write_ms >= printer::kSilenceMs) {
        int64_t end = ::lseek(e->fd, 0, SEEK_END);
        Error job = printer::EndJob(e->job_start, end);
        // Moved on before the result is looked at, so a job that failed is not sent again with the
        // next one.
        e->job_start = end;  // a cancelled job stays in the spool file only
        if (job != Error::kNone) return job;
      }
      e->last_write_ms = now;
      return WritePrinter(e->fd, buffer, count);
    }
    case Kind::kFile: {
      if (count == 0) {
        // A write of nothing cuts the file at the current position.
        struct stat st {};
        off_t pos = ::lseek(e->fd, 0, SEEK_CUR);
        // A pipe or a terminal behind a redirected handle has no length to cut, so the call
        // succeeds without effect.
        if (pos < 0 || ::fstat(e->fd, &st) != 0 || !S_ISREG(st.st_mode)) return 0u;
        if (::ftruncate(e->fd, pos) != 0) return FromErrno(errno);
        // A file of 1000 bytes cut at position 400 gives back 600.
        GiveBack(e->drive, st.st_size - pos);
        return 0u;
      }
      uint32_t allowed = count;
      if (TracksFree(e->drive)) {
        struct stat st {};
        off_t pos = ::lseek(e->fd, 0, SEEK_CUR);
        if (pos >= 0 && ::fstat(e->fd, &st) == 0 && S_ISREG(st.st_mode)) {
          int64_t growth = std::max<int64_t>(0, pos + int64_t(count) - st.st_size);
          Machine::Lock lock(CurrentMachine());
          int64_t& free = State().dos.free_bytes[e->drive];
          if (growth > free)
            allowed = static_cast<uint32_t>(count - (growth - std::max<int64_t>(free, 0)));
          free -= std::max<int64_t>(0, pos + int64_t(allowed) - st.st_size);
        }
      }
      uint32_t done = 0;
      while (done < allowed) {
        ssize_t n = ::write(e->fd, static_cast<const char*>(buffer) + done, allowed - done);
        if (n < 0) {
          if (errno == EINTR) continue;
          // A full host disk is not an error here: as in DOS, the caller sees it by a count
          // smaller than asked for.
          if (errno == ENOSPC) break;
          return done ? Result<uint32_t>(done) : Result<uint32_t>(FromErrno(errno));
        }
        done += static_cast<uint32_t>(n);
      }
      return done;
    }
    case Kind::kClosed:
      break;
  }
  return Error::kInvalidHandle;
}

Result<uint32_t> Seek(Handle h, int32_t offset, Origin origin) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  // A device has no position and answers 0, whatever the offset.
  if (e->kind != Kind::kFile) return 0u;
  int whence = origin == Origin::kStart     ? SEEK_SET
               : origin == Origin::kCurrent ? SEEK_CUR
                                            : SEEK_END;
  off_t r = ::lseek(e->fd, offset, whence);
  // This includes a position before the start of the file, as with offset -1 from the start.
  if (r < 0) return Error::kInvalidFunction;
  return static_cast<uint32_t>(r);
}

// Uses fstat instead of a seek to the end, so the file position stays put. Devices and closed
// handles give 0.
uint32_t FileSize(Handle h) {
  Entry* e = Get(h);
  struct stat st {};
  if (!e || e->kind != Kind::kFile || ::fstat(e->fd, &st) != 0) return 0;
  return static_cast<uint32_t>(st.st_size);
}

// The new descriptor shares its position with the old one, so a seek or read through either handle
// moves both, as DOS has it. Each can be closed without closing the other.
Result<Handle> Duplicate(Handle h) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  Entry copy = *e;
  if (copy.fd >= 0) {
    copy.fd = ::fcntl(copy.fd, F_DUPFD_CLOEXEC, 0);
    if (copy.fd < 0) return Error::kTooManyOpenFiles;
  }
  // The copy has a descriptor of its own to close, even when it was made from a standard handle
  // that does not own its one.
  copy.owns_fd = true;
  return Allocate(copy);
}

Error ForceDuplicate(Handle source, Handle target) {
  if (target >= kMaxHandles) return Error::kInvalidHandle;
  Entry* e = Get(source);
  if (!e) return Error::kInvalidHandle;
  // Without this, closing the target below would close the source as well.
  if (source == target) return Error::kNone;
  Entry copy = *e;
  if (copy.fd >= 0) {
    // Duplicated before the target is closed, so that a failure here leaves the target as it was.
    copy.fd = ::fcntl(copy.fd, F_DUPFD_CLOEXEC, 0);
    if (copy.fd < 0) return Error::kTooManyOpenFiles;
  }
  copy.owns_fd = true;
  // Function 46h closes an open target first and says nothing of it.
  IgnoreError(Close(target));
  Handles().entries[target] = copy;
  return Error::kNone;
}

// The caller owns the descriptor and must close it, as Exec does. It is marked close-on-exec;
// StartChild clears the mark in the child for the two it hands down. -1 leaves the child with its
// console.
int InheritableDescriptor(Handle h) {
  Entry* e = Get(h);
  if (!e || e->kind == Kind::kCon) return -1;
  if (e->kind == Kind::kNul) return ::open("/dev/null", O_RDWR | O_CLOEXEC);
  return e->fd >= 0 ? ::fcntl(e->fd, F_DUPFD_CLOEXEC, 0) : -1;
}

// Exec passes this on with redirected output, so that the child's writes count against the right
// drive.
int HandleDrive(Handle h) {
  Entry* e = Get(h);
  return e ? e->drive : -1;
}

bool IsConsole(Handle h) {
  Entry* e = Get(h);
  return e && e->kind == Kind::kCon;
}

Result<FileStamp> GetStamp(Handle h) {
  Entry* e = Get(h);
  struct stat st {};
  if (!e) return Error::kInvalidHandle;
  // A device has no date; both fields are zero and the call succeeds.
  if (e->kind != Kind::kFile || ::fstat(e->fd, &st) != 0) return FileStamp{0, 0};
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  FileStamp s;
  // Packed as in a directory entry, so the stamp equals the one a file search reports.
  s.time = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
  s.date =
      static_cast<uint16_t>(std::max(0, tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
  return s;
}

// An absent mode or time is left as it is. A stored mode of 0666 under a creation mask of 022
// becomes 0644.
Error KeepHostModeAndTime(std::string_view path, std::optional<uint32_t> unix_mode,
                          std::optional<int64_t> unix_time) {
  auto loc = Locate(path);
  if (!loc) return loc.error();
  if (!loc->exists) return Error::kFileNotFound;
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  if (unix_time) {
    timespec times[2] = {{static_cast<time_t>(*unix_time), 0},
                         {static_cast<time_t>(*unix_time), 0}};
    if (::utimensat(AT_FDCWD, loc->host.c_str(), times, 0) != 0) return FromErrno(errno);
  }
  // Never more than a file this process creates may have: a stored mode
  // cannot leave a file that any local user may change.
  if (unix_mode &&
      ::chmod(loc->host.c_str(), static_cast<mode_t>(*unix_mode & 07777) & ~CreationMask()) != 0)
    return FromErrno(errno);
  return Error::kNone;
}

void RemoveUnfinished(Handle h, std::string_view path) {
  IgnoreError(Close(h));      // the file is given up: its last bytes do not matter
  IgnoreError(Delete(path));  // see above: nothing more can be done
}

Error Delete(std::string_view path) {
  auto q = Qualify(path);
  if (!q) return q.error() == Error::kInvalidDrive ? Error::kPathNotFound : q.error();
  auto loc = Locate(*q);
  if (!loc) return loc.error();
  if (!loc->exists) return Error::kFileNotFound;
  if (loc->is_directory) return Error::kAccessDenied;
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  // Tested here because unlink looks at the directory's permissions and not at the file's own.
  if (host_attr::Get(loc->host, false) & attr::kReadOnly) return Error::kAccessDenied;
  // Read while the file is still there; afterwards its size could not be found.
  int64_t size = HostSize(loc->host);
  if (::unlink(loc->host.c_str()) != 0) return FromErrno(errno);
  GiveBack(loc->drive, size);
  return Error::kNone;
}

Error Rename(std::string_view from, std::string_view to) {
  auto qa = Qualify(from);
  auto qb = Qualify(to);
  if (!qa || !qb) return Error::kPathNotFound;
  if (qa->drive != qb->drive) return Error::kNotSameDevice;
  // A file renamed to a device name could never be reached again.
  Device device;
  // An empty component list is the root, which cannot be a new name.
  if (LastIsDevice(*qb, device) || qb->components.empty()) return Error::kAccessDenied;
  auto a = Locate(*qa);
  if (!a) return a.error();
  if (!a->exists) return Error::kFileNotFound;
  auto b = Locate(*qb);
  if (!b) return b.error();
  if (Error e = CheckDriveWritable(a->drive); e != Error::kNone) return e;
  // rename() would replace an existing file without asking, so another file at the target is
  // refused. A new name that leads to the same file passes.
  if (b->exists && b->host != a->host) return Error::kAccessDenied;
  // Directories are exempt: their read-only bit does not stop a rename.
  if (!a->is_directory && (host_attr::Get(a->host, false) & attr::kReadOnly))
    return Error::kAccessDenied;
  if (::rename(a->host.c_str(), b->host.c_str()) != 0) return FromErrno(errno);
  return Error::kNone;
}

Result<Handle> CreateNewOnHost(const std::filesystem::path& host, int drive) {
  // Taken first, so that a full table leaves no empty file on the host.
  auto h = FreeHandle();
  if (!h) return h;
  // O_EXCL makes the call fail with kFileExists when the name is taken, so the content of an
  // existing file is not touched.
  int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return FromErrno(errno);
  ::flock(fd, LOCK_SH);
  host_attr::Set(host, attr::kArchive);
  Handles().entries[*h] = Entry{Kind::kFile, fd, Access::kReadWrite, drive, true};
  return h;
}

// Unlike Rename, this replaces an existing target, and it looks at neither the drive nor the
// read-only attribute. The target's size is read first, because those bytes become free once it is
// replaced.
Error RenameOver(const std::filesystem::path& from, const std::filesystem::path& to, int drive) {
  const int64_t old_size = HostSize(to);
  if (::rename(from.c_str(), to.c_str()) != 0) return FromErrno(errno);
  GiveBack(drive, old_size);
  return Error::kNone;
}

// A failure is not reported, and the free count then stays as it was.
void DeleteOnHost(const std::filesystem::path& path, int drive) {
  const int64_t size = HostSize(path);
  if (::unlink(path.c_str()) == 0) GiveBack(drive, size);
}

// Returns once the host has written the file's data to disk. Devices have nothing to flush and
// succeed.
Error CommitFile(Handle h) {
  Entry* e = Get(h);
  if (!e) return Error::kInvalidHandle;
  if (e->kind == Kind::kFile && ::fdatasync(e->fd) != 0) return Error::kDiskWriteError;
  return Error::kNone;
}

Result<uint8_t> GetAttributes(std::string_view path) {
  auto loc = Locate(path);
  if (!loc) return loc.error();
  if (!loc->exists) return Error::kFileNotFound;
  // The root has no directory entry that could hold attributes.
  if (loc->is_root) return Error::kFileNotFound;
  return host_attr::Get(loc->host, loc->is_directory);
}

Error SetAttributes(std::string_view path, uint8_t attributes) {
  auto loc = Locate(path);
  if (!loc) return loc.error();
  if (!loc->exists || loc->is_root) return Error::kFileNotFound;
  // These two bits cannot be set. GetAttributes reports the directory bit, so a caller must clear
  // it before giving a directory's attributes back.
  if (attributes & (attr::kVolume | attr::kDirectory)) return Error::kAccessDenied;
  if (Error e = CheckDriveWritable(loc->drive); e != Error::kNone) return e;
  if (!host_attr::Set(loc->host, attributes)) return Error::kAccessDenied;
  return Error::kNone;
}

}  // namespace pc::dos
