// Text files as the run-time reads them: a line ends at CR, an LF right
// after it is skipped, a lone LF is a character of the line, Ctrl-Z ends
// the text.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos/error.h"
#include "pc/dos/file.h"

namespace pc::dos {

class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  Error Open(std::string_view path);
  // Reads the next line; of a longer line the first `max_length`
  // characters are kept and the rest up to the line end skipped. At the end
  // of the text it yields empty lines.
  Error ReadLine(std::string& line, std::size_t max_length = 255);
  // At the end of the file or at a Ctrl-Z.
  bool Eof();
  Error Close();
  bool is_open() const { return open_; }

 private:
  // Next byte without taking it; -1 at the end (Ctrl-Z counts as the end).
  int Peek();
  Error Fill();
  Handle handle_ = 0;
  bool open_ = false;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool at_end_ = false;
  Error pending_ = Error::kNone;
};

}  // namespace pc::dos
