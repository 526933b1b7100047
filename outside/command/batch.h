// Batch files: their lines, their parameters %0-%9, and the rules for
// expanding a line and finding a label.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command_processor {

struct BatchFile {
  std::vector<std::string> lines;
  std::vector<std::string> parameters;  // [0] is the name as typed; SHIFT drops the first
  std::size_t next = 0;                 // index of the line to run next
};

// Reads the file; nullopt when it cannot be opened.
std::optional<BatchFile> LoadBatch(std::string_view path, std::string_view name_as_typed,
                                   std::string_view arguments);

// Batch parameters are split at blanks, tabs, ',', ';' and '='.
std::vector<std::string> BatchParameters(std::string_view name_as_typed,
                                         std::string_view arguments);

using EnvLookup = std::function<std::string(std::string_view name)>;

// %0-%9 become the parameters (empty past the last), %% a single %,
// %NAME% the value of the variable; a lone % without a closing one is dropped.
std::string ExpandBatchLine(std::string_view line, const std::vector<std::string>& parameters,
                            const EnvLookup& env);

// The index of the line ":LABEL" (compared on 8 characters without regard to case).
std::optional<std::size_t> FindLabel(const std::vector<std::string>& lines, std::string_view label);

}  // namespace command_processor
