#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "outside/command/builtins/builtins.h"
#include "outside/command/builtins/name_pattern.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/cp437.h"
#include "pc/dos_file.h"
#include "pc/dos_path.h"
#include "pc/dos_replace.h"

namespace command_processor::builtins {

namespace dos = pc::dos;

namespace {

enum class Outcome { kCopied, kFailed, kDiskFull };

dos::Result<dos::Handle> OpenSource(const std::string& source) {
  auto in = dos::Open(source, dos::Access::kRead);
  if (!in) FileErrorMessage(in.error(), messages::kFileNotFound);
  return in;
}

// Where a copy goes: a device as it is; a file as a complete new version
// that takes an old file's place only when the copy is whole, so a copy
// that fails leaves an old target as it was.
class Target {
 public:
  dos::Error Open(const std::string& path) {
    if (dos::DeviceOfPath(path) == dos::Device::kNone) return file_.Begin(path);
    auto device = dos::Create(path);
    if (!device) return device.error();
    device_ = *device;
    return dos::Error::kNone;
  }
  // False when not all of it went out.
  bool Write(std::string_view bytes) {
    if (!device_) return file_.Write(bytes) == dos::Error::kNone;
    auto n = dos::Write(*device_, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return n && *n == bytes.size();
  }
  // Puts a whole copy in place; a partial one goes.
  dos::Error Finish(bool whole) {
    if (device_) return dos::Close(*device_);
    if (whole) return file_.Commit();
    file_.Abandon();
    return dos::Error::kNone;
  }

 private:
  std::optional<dos::Handle> device_;
  dos::FileReplacement file_;
};

// Appends the bytes of the open `source` to `target`. A read that fails is
// told as DOS tells it, and the copy does not count.
Outcome CopyInto(dos::Handle source, Target& target) {
  std::vector<char> buffer(32768);
  for (;;) {
    auto got = dos::Read(source, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (!got) {
      FileErrorMessage(got.error(), messages::kAccessDenied);
      return Outcome::kFailed;
    }
    if (*got == 0) return Outcome::kCopied;
    if (!target.Write(std::string_view(buffer.data(), *got))) return Outcome::kDiskFull;
  }
}

// `target` with the bytes of the sources. The first source is open before
// the target is begun, so a source that cannot be opened costs nothing.
Outcome CopyFiles(const std::vector<std::string>& sources, const std::string& target) {
  auto in = OpenSource(sources.front());
  if (!in) return Outcome::kFailed;
  Target out;
  // Sources are only read: closing one loses nothing.
  if (dos::Error e = out.Open(target); e != dos::Error::kNone) {
    dos::IgnoreError(dos::Close(*in));
    FileErrorMessage(e, messages::kFileCreationError);
    return Outcome::kFailed;
  }
  Outcome outcome = CopyInto(*in, out);
  dos::IgnoreError(dos::Close(*in));
  for (std::size_t i = 1; i < sources.size() && outcome == Outcome::kCopied; ++i) {
    in = OpenSource(sources[i]);
    if (!in) {
      outcome = Outcome::kFailed;
      break;
    }
    outcome = CopyInto(*in, out);
    dos::IgnoreError(dos::Close(*in));
  }
  dos::Error finished = out.Finish(outcome == Outcome::kCopied);
  if (outcome == Outcome::kDiskFull) Message(messages::kInsufficientDiskSpace);
  if (outcome == Outcome::kCopied && finished != dos::Error::kNone) {
    FileErrorMessage(finished, messages::kFileCreationError);
    outcome = Outcome::kFailed;
  }
  return outcome;
}

bool SameFile(std::string_view a, std::string_view b) {
  auto qa = dos::Qualify(a);
  auto qb = dos::Qualify(b);
  return qa && qb && pc::cp437::EqualsIgnoreCase(qa->str(), qb->str());
}

void Report(int copied) {
  char text[40];
  std::snprintf(text, sizeof text, "%9d file(s) copied", copied);
  OutLine(text);
}

}  // namespace

// COPY SOURCE [TARGET]: the source may be a device or have wildcards (each name copied is
// shown); the target is a directory (the current one when missing), a
// name pattern, or one file that several sources are joined into.
void Copy(Shell&, std::string_view arguments) {
  auto parameters = Parameters(arguments, 1, 2, Switches::kSkip);
  if (!parameters) return;
  const auto& names = *parameters;
  // A device (COPY CON FILE) is read to its end: Ctrl-Z on the console.
  if (dos::DeviceOfPath(names[0]) != dos::Device::kNone) {
    if (names.size() < 2) {
      Message(messages::kCopiedOntoItself);
      Report(0);
      return;
    }
    Report(CopyFiles({names[0]}, names[1]) == Outcome::kCopied ? 1 : 0);
    return;
  }
  FileList list = ListFiles(names[0], 0);
  if (list.files.empty()) {
    Message(messages::kFileNotFound);
    Report(0);
    return;
  }
  bool show_names = HasWildcards(list.pattern);
  std::string target = names.size() > 1 ? names[1] : "";
  bool into_directory = target.empty() || EndsInDirectory(target) || IsDirectory(target);
  if (into_directory && !target.empty() && !EndsInDirectory(target)) target += '\\';
  std::string target_dir = into_directory ? target : DirectoryPart(target);
  std::string target_name = std::string(std::string_view(target).substr(target_dir.size()));

  if (!into_directory && !HasWildcards(target_name) && list.files.size() > 1) {
    std::vector<std::string> sources;
    for (const auto& f : list.files) {
      sources.push_back(list.directory + f.name);
      OutLine(sources.back());
    }
    Report(CopyFiles(sources, target) == Outcome::kCopied ? 1 : 0);
    return;
  }
  int copied = 0;
  for (const auto& f : list.files) {
    std::string source = list.directory + f.name;
    std::string destination =
        target_dir + (into_directory ? f.name : ApplyNamePattern(f.name, target_name));
    if (show_names) OutLine(source);
    if (SameFile(source, destination)) {
      Message(messages::kCopiedOntoItself);
      continue;
    }
    Outcome outcome = CopyFiles({source}, destination);
    if (outcome == Outcome::kCopied) ++copied;
    if (outcome == Outcome::kDiskFull) break;
  }
  Report(copied);
}

}  // namespace command_processor::builtins
