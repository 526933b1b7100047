// Text files as the run-time reads and writes them: a line ends at CR, an
// LF right after it is skipped, a lone LF is a character of the line,
// Ctrl-Z ends the text. Lines are written with CR LF.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos_error.h"
#include "pc/dos_file.h"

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

class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // A writer still open closes its file first and reports that error.
  Error Create(std::string_view path);
  Error Write(std::string_view text);
  Error WriteLine(std::string_view line);
  // Writes the rest of the text and closes; a short write (disk full) is
  // kDiskWriteError. Dropped without Close, the writer writes no more.
  Error Close();
  bool is_open() const { return open_; }

 private:
  Error Flush();
  Handle handle_ = 0;
  bool open_ = false;
  std::string buffer_;
};

}  // namespace pc::dos
