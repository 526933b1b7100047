#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "outside/command/builtins/builtins.h"
#include "outside/command/builtins/name_pattern.h"
#include "outside/command/command_line.h"
#include "outside/command/ctrl_c.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/dos/replace.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

namespace dos = pc::dos;

namespace {

enum class Outcome { kCopied, kFailed, kDiskFull, kBroken };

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
// told as DOS tells it, and the copy does not count; nor does one Ctrl-C
// stopped.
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
    if (BreakPressed()) return Outcome::kBroken;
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

// Where the files go: a directory (the current one when `target` is
// empty), or a name pattern applied to each source name.
class Destination {
 public:
  explicit Destination(std::string target) {
    into_directory_ = target.empty() || EndsInDirectory(target) || IsDirectory(target);
    if (into_directory_ && !target.empty() && !EndsInDirectory(target)) target += '\\';
    dir_ = into_directory_ ? target : DirectoryPart(target);
    name_ = target.substr(dir_.size());
  }
  // One file, not a directory or pattern: several sources are joined there.
  bool OneFile() const { return !into_directory_ && !HasWildcards(name_); }
  std::string For(const std::string& source_name) const {
    return dir_ + (into_directory_ ? source_name : ApplyNamePattern(source_name, name_));
  }

 private:
  bool into_directory_;
  std::string dir_, name_;
};

// "A + B" is "A+B", as DOS reads it.
std::string JoinedAtPlus(std::string_view arguments) {
  std::string joined;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    char c = arguments[i];
    if (c == ' ' || c == '\t') {
      std::size_t next = arguments.find_first_not_of(" \t", i);
      if ((next != std::string_view::npos && arguments[next] == '+') ||
          (!joined.empty() && joined.back() == '+'))
        continue;
    }
    joined += c;
  }
  return joined;
}

// COPY A+B [TARGET]: the files of each part (wildcards too), in order,
// joined into one; without a target into the first, so B is appended to A.
// A part that names nothing copies nothing.
void Concatenate(std::string_view sources_text, const std::string& target) {
  std::vector<std::string> sources;
  std::string first_name;
  for (std::size_t at = 0; at <= sources_text.size();) {
    std::size_t plus = std::min(sources_text.find('+', at), sources_text.size());
    std::string_view part = sources_text.substr(at, plus - at);
    at = plus + 1;
    if (part.empty()) continue;
    FileList list = ListFiles(part, 0);
    if (list.files.empty()) {
      sources.clear();
      break;
    }
    if (sources.empty()) first_name = list.files.front().name;
    for (const auto& f : list.files) sources.push_back(list.directory + f.name);
  }
  if (sources.empty()) {
    Message(messages::kFileNotFound);
    Report(0);
    return;
  }
  Destination destination(target);
  std::string joined = target.empty()          ? sources.front()
                       : destination.OneFile() ? target
                                               : destination.For(first_name);
  for (const std::string& source : sources) OutLine(source);
  Report(CopyFiles(sources, joined) == Outcome::kCopied ? 1 : 0);
}

}  // namespace

// COPY SOURCE [TARGET]: the source may be a device, have wildcards (each name copied is
// shown) or join files with +; the target is a directory (the current one when missing), a
// name pattern, or one file that several sources are joined into.
void Copy(Shell&, std::string_view arguments) {
  auto parameters = Parameters(JoinedAtPlus(arguments), 1, 2, Switches::kSkip);
  if (!parameters) return;
  const auto& names = *parameters;
  if (names[0].find('+') != std::string::npos) {
    Concatenate(names[0], names.size() > 1 ? names[1] : "");
    return;
  }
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
  Destination destination(target);
  if (destination.OneFile() && list.files.size() > 1) {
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
    std::string to = destination.For(f.name);
    if (show_names) OutLine(source);
    if (SameFile(source, to)) {
      Message(messages::kCopiedOntoItself);
      continue;
    }
    Outcome outcome = CopyFiles({source}, to);
    if (outcome == Outcome::kCopied) ++copied;
    if (outcome == Outcome::kDiskFull || outcome == Outcome::kBroken) break;
  }
  Report(copied);
}

}  // namespace command_processor::builtins
