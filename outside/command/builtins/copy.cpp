#include <cstdio>
#include <vector>

#include "outside/command/builtins/builtins.h"
#include "outside/command/builtins/name_pattern.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/cp437.h"
#include "pc/dos_file.h"
#include "pc/dos_path.h"

namespace command_processor::builtins {

namespace dos = pc::dos;

namespace {

enum class Outcome { kCopied, kFailed, kDiskFull };

dos::Result<dos::Handle> OpenSource(const std::string& source) {
  auto in = dos::Open(source, dos::Access::kRead);
  if (!in) FileErrorMessage(in.error(), messages::kFileNotFound);
  return in;
}

// Appends the bytes of the open `source` to the open `target`. A read that
// fails is told as DOS tells it, and the copy does not count.
Outcome CopyInto(dos::Handle source, dos::Handle target) {
  std::vector<char> buffer(32768);
  for (;;) {
    auto got = dos::Read(source, buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (!got) {
      FileErrorMessage(got.error(), messages::kAccessDenied);
      return Outcome::kFailed;
    }
    if (*got == 0) return Outcome::kCopied;
    auto written = dos::Write(target, buffer.data(), *got);
    if (!written || *written < *got) return Outcome::kDiskFull;
  }
}

// A new `target` with the bytes of the sources. The first source is open
// before the target is created, so a source that cannot be opened never
// costs an old target its bytes; a partial target is removed, as DOS does
// on a full disk.
Outcome CopyFiles(const std::vector<std::string>& sources, const std::string& target) {
  auto in = OpenSource(sources.front());
  if (!in) return Outcome::kFailed;
  auto out = dos::Create(target);
  if (!out) {
    dos::Close(*in);
    FileErrorMessage(out.error(), messages::kFileCreationError);
    return Outcome::kFailed;
  }
  Outcome outcome = CopyInto(*in, *out);
  dos::Close(*in);
  for (std::size_t i = 1; i < sources.size() && outcome == Outcome::kCopied; ++i) {
    in = OpenSource(sources[i]);
    if (!in) {
      outcome = Outcome::kFailed;
      break;
    }
    outcome = CopyInto(*in, *out);
    dos::Close(*in);
  }
  dos::Close(*out);
  if (outcome != Outcome::kCopied) dos::Delete(target);
  if (outcome == Outcome::kDiskFull) Message(messages::kInsufficientDiskSpace);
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
