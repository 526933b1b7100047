#include "outside/unzip/extract.h"

#include <sys/stat.h>

#include <optional>
#include <vector>

#include "outside/unzip/entry_name.h"
#include "outside/unzip/report.h"
#include "pc/dos/dir.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/dos/replace.h"

namespace unpacker {

namespace dos = pc::dos;

namespace {

constexpr std::size_t kChunk = 256 * 1024;
constexpr mode_t kKeptModeBits = 0666;

struct EntryInfo {
  std::string name;
  EntryPath path;
  bool stored = false;
  std::optional<mode_t> mode;  // permission bits kept by a Unix zip
  std::optional<time_t> mtime;
  std::optional<uint64_t> size;  // as the archive's directory gives it
};

// The DOS layer follows host links, so a link below the current directory
// (a directory, or the file to be replaced, dangling or not) could lead a
// write anywhere on the host.
bool ThroughLinkOnDisk(const std::vector<std::string>& components) {
  for (std::size_t k = 1; k <= components.size(); ++k) {
    auto location = dos::Locate(DosPath(components, k));
    if (!location || !location->exists) return false;
    if (location->is_link) return true;
  }
  return false;
}

EntryInfo Inspect(Archive& archive, uint64_t index) {
  EntryInfo info;
  info.name = archive.Name(index);
  info.path = CheckEntryName(info.name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive.zip(), index, 0, &st) == 0) {
    if (st.valid & ZIP_STAT_COMP_METHOD) info.stored = st.comp_method == ZIP_CM_STORE;
    if (st.valid & ZIP_STAT_MTIME) info.mtime = st.mtime;
    if (st.valid & ZIP_STAT_SIZE) info.size = st.size;
  }
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive.zip(), index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    auto mode = static_cast<mode_t>(attributes >> 16);
    if (S_ISLNK(mode) && info.path.refusal == Refusal::kNone) {
      info.path.refusal = Refusal::kSymbolicLink;
      info.path.components.clear();
    }
    // Read and write bits only: nothing unpacked is ever a host program.
    if (S_ISREG(mode) && (mode & kKeptModeBits) != 0) info.mode = mode & kKeptModeBits;
  }
  if (info.path.refusal == Refusal::kNone && ThroughLinkOnDisk(info.path.components)) {
    info.path.refusal = Refusal::kLinkOnDisk;
    info.path.components.clear();
  }
  return info;
}

// Makes the first `count` components as directories where they are missing.
dos::Error MakeDirectories(const std::vector<std::string>& components, std::size_t count) {
  for (std::size_t k = 1; k <= count; ++k) {
    std::string dir = DosPath(components, k);
    auto a = dos::GetAttributes(dir);
    if (a) {
      if (!(*a & dos::attr::kDirectory)) return dos::Error::kAccessDenied;
      continue;
    }
    if (dos::Error e = dos::MakeDirectory(dir); e != dos::Error::kNone) return e;
  }
  return dos::Error::kNone;
}

std::string WriteErrorText(dos::Error e) {
  switch (e) {
    case dos::Error::kWriteProtected:
      return "the drive is write-protected";
    case dos::Error::kDriveNotReady:
      return "the drive is not ready";
    case dos::Error::kAccessDenied:
      return "access denied";
    default:
      return "DOS error " + std::to_string(dos::Code(e));
  }
}

enum class Written { kOk, kDiskFull, kDamaged, kCannotWrite };

// The entry's bytes as the new version of the file: an old file of that
// name is replaced only by a complete one, and nothing partial is left.
// Data of another length than the directory gives (what a listing and a
// check of free space went by) is damage, as a wrong checksum is.
Written WriteEntry(Archive& archive, uint64_t index, std::optional<uint64_t> size,
                   const std::string& path, dos::Error& error) {
  zip_file_t* in = zip_fopen_index(archive.zip(), index, 0);
  if (!in) return Written::kDamaged;
  dos::FileReplacement out;
  // Replacing means replacing a read-only file of an earlier run too.
  if (dos::Error e = out.Begin(path, dos::ReadOnlyFile::kReplace); e != dos::Error::kNone) {
    zip_fclose(in);
    error = e;
    return Written::kCannotWrite;
  }
  std::vector<char> buffer(kChunk);
  Written result = Written::kOk;
  uint64_t total = 0;
  for (;;) {
    zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
    if (n > 0) total += static_cast<uint64_t>(n);
    if (n < 0 || (size && total > *size)) {
      result = Written::kDamaged;
      break;
    }
    if (n == 0) {
      if (size && total != *size) result = Written::kDamaged;
      break;
    }
    dos::Error e = out.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    if (e == dos::Error::kDiskWriteError) {
      result = Written::kDiskFull;
      break;
    }
    if (e != dos::Error::kNone) {
      error = e;
      result = Written::kCannotWrite;
      break;
    }
  }
  if (zip_fclose(in) != 0 && result == Written::kOk) result = Written::kDamaged;
  if (result != Written::kOk) return result;
  if (dos::Error e = out.Commit(); e != dos::Error::kNone) {
    error = e;
    return e == dos::Error::kDiskWriteError ? Written::kDiskFull : Written::kCannotWrite;
  }
  return Written::kOk;
}

// Where the DOS layer wrote a file on the host: its mode and time as the archive has them.
void KeepModeAndTime(const std::string& path, const EntryInfo& info) {
  std::optional<uint32_t> mode;
  if (info.mode) mode = *info.mode;
  // The file itself is all there; a disk that cannot take the stored mode
  // or time keeps its own, as a DOS disk does.
  dos::IgnoreError(dos::KeepHostModeAndTime(path, mode, info.mtime));
}

}  // namespace

ExitCode ExtractAll(Archive& archive, Existing existing) {
  ExitCode code = ExitCode::kOk;
  uint64_t count = archive.EntryCount();
  for (uint64_t i = 0; i < count; ++i) {
    EntryInfo info = Inspect(archive, i);
    const EntryPath& p = info.path;
    if (p.refusal != Refusal::kNone) {
      Report("    refused: " + info.name + " (" + std::string(RefusalText(p.refusal)) + ")");
      code = Worst(code, ExitCode::kWarning);
      continue;
    }
    std::string path = DosPath(p.components, p.components.size());
    std::size_t parents = p.directory ? p.components.size() : p.components.size() - 1;
    if (dos::Error e = MakeDirectories(p.components, parents); e != dos::Error::kNone) {
      Report("unzip: cannot create the directory of " + info.name + ": " + WriteErrorText(e));
      code = Worst(code, ExitCode::kCannotWrite);
      if (e == dos::Error::kWriteProtected) return code;
      continue;
    }
    if (p.directory) {
      if (!path.empty()) Report("   creating: " + path + "\\");
      continue;
    }
    auto a = dos::GetAttributes(path);
    if (a && ((*a & dos::attr::kDirectory) || existing == Existing::kKeep)) {
      Report("   skipping: " + path + " (exists)");
      code = Worst(code, ExitCode::kWarning);
      continue;
    }
    Report((info.stored ? " extracting: " : "  inflating: ") + path);
    dos::Error error = dos::Error::kNone;
    switch (WriteEntry(archive, i, info.size, path, error)) {
      case Written::kOk:
        KeepModeAndTime(path, info);
        break;
      case Written::kDiskFull:
        Report("unzip: disk full, " + path + " not written; unpacking stopped");
        return Worst(code, ExitCode::kDiskFull);
      case Written::kDamaged:
        Report("unzip: " + path + " is damaged in the archive, not written");
        code = Worst(code, ExitCode::kDamaged);
        break;
      case Written::kCannotWrite:
        Report("unzip: cannot write " + path + ": " + WriteErrorText(error));
        code = Worst(code, ExitCode::kCannotWrite);
        if (error == dos::Error::kWriteProtected) return code;
        break;
    }
  }
  return code;
}

}  // namespace unpacker
