#include "outside/command/redirection.h"

#include "outside/command/messages.h"
#include "outside/command/output.h"

namespace command_processor {

namespace dos = pc::dos;

namespace {

// >>FILE writes at the end of an existing file and creates a missing one.
dos::Result<dos::Handle> OpenOutput(const std::string& name, bool append) {
  if (append) {
    auto h = dos::Open(name, dos::Access::kWrite);
    if (h) {
      // Output that cannot go to the end must not go over the file's start.
      if (auto end = dos::Seek(*h, 0, dos::Origin::kEnd); !end) {
        dos::IgnoreError(dos::Close(*h));
        return end.error();
      }
      return h;
    }
    if (h.error() != dos::Error::kFileNotFound) return h;
  }
  return dos::Create(name);
}

}  // namespace

Redirection::~Redirection() {
  Restore(dos::kStdout, saved_output_);
  Restore(dos::kStdin, saved_input_);
}

bool Redirection::Apply(const CommandLine& line) {
  if (line.input && !Put(dos::kStdin, saved_input_, messages::kFileNotFound,
                         [&] { return dos::Open(*line.input, dos::Access::kRead); }))
    return false;
  if (line.output && !Put(dos::kStdout, saved_output_, messages::kFileCreationError,
                          [&] { return OpenOutput(*line.output, line.append); })) {
    Restore(dos::kStdin, saved_input_);
    return false;
  }
  return true;
}

// The handle that keeps `target` is taken before the file is opened: a file
// is never created over an old one for a redirection that cannot happen.
bool Redirection::Put(dos::Handle target, std::optional<dos::Handle>& saved,
                      std::string_view failure,
                      const std::function<dos::Result<dos::Handle>()>& open) {
  auto old = dos::Duplicate(target);
  if (!old) {
    Message(failure);
    return false;
  }
  // `old` is a copy of a handle that stays open, and `file` lives on in
  // `target` once duplicated: closing either loses nothing.
  auto file = open();
  if (!file) {
    dos::IgnoreError(dos::Close(*old));
    FileErrorMessage(file.error(), failure);
    return false;
  }
  dos::Error error = dos::ForceDuplicate(*file, target);
  dos::IgnoreError(dos::Close(*file));
  if (error != dos::Error::kNone) {
    dos::IgnoreError(dos::Close(*old));
    Message(failure);
    return false;
  }
  saved = *old;
  return true;
}

void Redirection::Restore(dos::Handle target, std::optional<dos::Handle>& saved) {
  if (!saved) return;
  // A handle that cannot be given back has nowhere to be told: COMMAND.COM
  // goes on with what it has.
  dos::IgnoreError(dos::ForceDuplicate(*saved, target));
  dos::IgnoreError(dos::Close(*saved));
  saved.reset();
}

}  // namespace command_processor
