// Lines from memory for the loader: each cut to the length asked for,
// empty lines past the end, and optionally a read error at one line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "helpview/help_loader.h"

namespace helpview::testing {

class MemoryLines : public LineSource {
 public:
  explicit MemoryLines(std::vector<std::string> lines, std::optional<int> fail_at = {})
      : lines_(std::move(lines)), fail_at_(fail_at) {}

  pc::dos::Error ReadLine(std::string& line, std::size_t max_length) override {
    int index = reads_++;
    if (fail_at_ && index == *fail_at_) return pc::dos::Error::kDiskReadError;
    line = index < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(index)] : "";
    if (line.size() > max_length) line.resize(max_length);
    return pc::dos::Error::kNone;
  }
  int reads() const { return reads_; }

 private:
  std::vector<std::string> lines_;
  std::optional<int> fail_at_;
  int reads_ = 0;
};

}  // namespace helpview::testing
