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
      dos::Seek(*h, 0, dos::Origin::kEnd);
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
  if (line.input) {
    auto h = dos::Open(*line.input, dos::Access::kRead);
    if (!h) {
      FileErrorMessage(h.error(), messages::kFileNotFound);
      return false;
    }
    if (!Put(*h, dos::kStdin, saved_input_)) return false;
  }
  if (line.output) {
    auto h = OpenOutput(*line.output, line.append);
    if (!h) {
      FileErrorMessage(h.error(), messages::kFileCreationError);
      Restore(dos::kStdin, saved_input_);
      return false;
    }
    if (!Put(*h, dos::kStdout, saved_output_)) {
      Restore(dos::kStdin, saved_input_);
      return false;
    }
  }
  return true;
}

bool Redirection::Put(dos::Handle file, dos::Handle target, std::optional<dos::Handle>& saved) {
  auto old = dos::Duplicate(target);
  if (!old || dos::ForceDuplicate(file, target) != dos::Error::kNone) {
    if (old) dos::Close(*old);
    dos::Close(file);
    Message(messages::kFileCreationError);
    return false;
  }
  dos::Close(file);
  saved = *old;
  return true;
}

void Redirection::Restore(dos::Handle target, std::optional<dos::Handle>& saved) {
  if (!saved) return;
  dos::ForceDuplicate(*saved, target);
  dos::Close(*saved);
  saved.reset();
}

}  // namespace command_processor
