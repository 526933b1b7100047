// Redirection of DOS handles 0 and 1 for one command: the files are opened,
// put behind the handles (so built-in commands and child programs alike
// use them), and the old handles come back when the object goes.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "outside/command/command_line.h"
#include "pc/dos/file.h"

namespace command_processor {

class Redirection {
 public:
  Redirection() = default;
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;

  // Opens what `line` names; false (after the DOS message) when a file
  // cannot be opened, and then nothing is redirected.
  bool Apply(const CommandLine& line);

 private:
  bool Put(pc::dos::Handle target, std::optional<pc::dos::Handle>& saved, std::string_view failure,
           const std::function<pc::dos::Result<pc::dos::Handle>()>& open);
  void Restore(pc::dos::Handle target, std::optional<pc::dos::Handle>& saved);

  std::optional<pc::dos::Handle> saved_input_;
  std::optional<pc::dos::Handle> saved_output_;
};

}  // namespace command_processor
