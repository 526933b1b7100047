/*
 * Reads a DOS file front to back or from a sought position, through a handle opened in the
 * constructor. The byte, word and long readers all rest on Read. Failed opens, reads and seeks go
 * to Error, which keeps the first failure.
 */
#include "framework/help/dos_stream.h"

#include <cstring>

namespace fw {

TDosStream::TDosStream(std::string_view fileName, uint16_t mode) {
  if (mode != stOpenRead) {
    Error(stInitError, pc::dos::Code(pc::dos::Error::kInvalidAccessCode));
    return;
  }
  auto h = pc::dos::Open(fileName, pc::dos::Access::kRead);
  if (!h) {
    Error(stInitError, pc::dos::Code(h.error()));
    return;
  }
  handle_ = *h;
  open_ = true;
}

TDosStream::~TDosStream() {
  // The stream only reads: closing loses nothing.
  if (open_) pc::dos::IgnoreError(pc::dos::Close(handle_));
}

void TDosStream::Error(int code, int info) {
  if (status != stOk) return;
  status = code;
  errorInfo = info;
}

void TDosStream::Read(void* buffer, uint32_t count) {
  if (status == stOk) {
    auto n = pc::dos::Read(handle_, buffer, count);
    if (!n) {
      Error(stReadError, pc::dos::Code(n.error()));
    } else if (*n < count) {
      // A short read is an error as well; the code is 0 because DOS itself reported none.
      Error(stReadError, 0);
    } else {
      return;
    }
  }
  // The whole buffer is cleared, so bytes from a partial read do not reach the caller.
  std::memset(buffer, 0, count);
}

uint8_t TDosStream::ReadByte() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TDosStream::ReadWord() {
  uint8_t b[2];
  Read(b, 2);
  // Bytes 34 12 give 0x1234.
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t TDosStream::ReadLong() {
  // Two statements fix the order: the low word comes first in the file, and the operands of | may
  // be evaluated in either order.
  uint32_t lo = ReadWord();
  uint32_t hi = ReadWord();
  return lo | hi << 16;
}

void TDosStream::Seek(uint32_t pos) {
  if (status != stOk) return;
  auto r = pc::dos::Seek(handle_, static_cast<int32_t>(pos), pc::dos::Origin::kStart);
  if (!r) Error(stReadError, pc::dos::Code(r.error()));
}

uint32_t TDosStream::GetPos() {
  if (status != stOk) return 0;
  auto r = pc::dos::Seek(handle_, 0, pc::dos::Origin::kCurrent);
  return r ? *r : 0;
}

uint32_t TDosStream::GetSize() { return status == stOk ? pc::dos::FileSize(handle_) : 0; }

}  // namespace fw
