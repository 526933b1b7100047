// A DOS file as a stream of bytes. Errors are sticky: once `status` is not
// stOk, reads give zeros and change nothing, so a reader can check once at
// the end instead of after every field.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/heap.h"
#include "pc/dos/file.h"

namespace fw {

// Stream states.
inline constexpr int stOk = 0;
inline constexpr int stError = -1;      // the data is not what the reader expects
inline constexpr int stInitError = -2;  // the file could not be opened
inline constexpr int stReadError = -3;  // read past the end or a DOS read error

// Open modes: the DOS open function with its access code.
inline constexpr uint16_t stOpenRead = 0x3D00;

class TDosStream : public THeapObject {
 public:
  TDosStream(std::string_view fileName, uint16_t mode);
  ~TDosStream();  // closes the file
  TDosStream(const TDosStream&) = delete;
  TDosStream& operator=(const TDosStream&) = delete;

  int status = stOk;
  int errorInfo = 0;  // the DOS error code behind status, when there is one

  // Sets the status unless an earlier error is already recorded.
  void Error(int code, int info);
  void Read(void* buffer, uint32_t count);
  uint8_t ReadByte();
  uint16_t ReadWord();  // little-endian
  uint32_t ReadLong();
  void Seek(uint32_t pos);
  uint32_t GetPos();
  uint32_t GetSize();

 private:
  pc::dos::Handle handle_ = 0;
  bool open_ = false;
};

}  // namespace fw
