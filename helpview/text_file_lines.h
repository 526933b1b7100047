// The lines of an open help file, read by the run-time's text file rules.
#pragma once

#include "helpview/help_loader.h"
#include "pc/runtime/text_file.h"

namespace helpview {

class TextFileLines : public LineSource {
 public:
  explicit TextFileLines(pc::dos::TextReader& reader) : reader_(reader) {}
  pc::dos::Error ReadLine(std::string& line, std::size_t max_length) override {
    return reader_.ReadLine(line, max_length);
  }

 private:
  pc::dos::TextReader& reader_;
};

}  // namespace helpview
