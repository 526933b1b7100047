/*
 * Reads a DOS file through a 4096-byte buffer and splits it into lines. Eof and ReadLine both look
 * ahead through Peek, which calls Fill once the buffer is used up, so even Eof may read the file.
 * A read error met there ends the text and waits in pending_ until ReadLine returns it.
 */
#include "pc/runtime/text_file.h"

namespace pc::dos {

namespace {
constexpr std::size_t kBufferSize = 4096;
constexpr char kCtrlZ = 0x1A;
}  // namespace

// A file that was only read loses nothing when its close fails.
TextReader::~TextReader() { IgnoreError(Close()); }

Error TextReader::Open(std::string_view path) {
  IgnoreError(Close());
  auto h = dos::Open(path, Access::kRead);
  if (!h) return h.error();
  handle_ = *h;
  open_ = true;
  buffer_.clear();
  pos_ = 0;
  at_end_ = false;
  pending_ = Error::kNone;
  return Error::kNone;
}

Error TextReader::Fill() {
  buffer_.resize(kBufferSize);
  auto n = dos::Read(handle_, buffer_.data(), kBufferSize);
  if (!n) {
    buffer_.clear();
    return n.error();
  }
  buffer_.resize(*n);
  pos_ = 0;
  if (*n == 0) at_end_ = true;
  return Error::kNone;
}

int TextReader::Peek() {
  if (!open_ || at_end_) return -1;
  if (pos_ >= buffer_.size()) {
    if (Error e = Fill(); e != Error::kNone) {
      pending_ = e;
      at_end_ = true;
      return -1;
    }
    if (at_end_) return -1;
  }
  char c = buffer_[pos_];
  // Ctrl-Z is not consumed, so later calls stop at it again.
  if (c == kCtrlZ) return -1;
  // Unsigned, so that byte FFh gives 255 and not the end mark -1.
  return static_cast<unsigned char>(c);
}

bool TextReader::Eof() { return Peek() < 0; }

Error TextReader::ReadLine(std::string& line, std::size_t max_length) {
  line.clear();
  if (!open_) return Error::kInvalidHandle;
  for (;;) {
    int c = Peek();
    if (c < 0) break;
    ++pos_;
    if (c == '\r') {
      // Peek refills here if CR was the buffer's last byte, so a CR LF split across two reads
      // still counts as one line end.
      if (Peek() == '\n') ++pos_;
      break;
    }
    if (line.size() < max_length) line += static_cast<char>(c);
  }
  Error e = pending_;
  pending_ = Error::kNone;
  return e;
}

Error TextReader::Close() {
  if (!open_) return Error::kNone;
  open_ = false;
  return dos::Close(handle_);
}

}  // namespace pc::dos
