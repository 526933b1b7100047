// The bytes of the swap image. The image stands for the heap, whose objects
// stay where they are on this platform; its bytes are a stream generated
// from its size, so that the file takes real bytes and a read-back that
// lost, shortened or reordered a piece is told from a whole one.
#pragma once

#include <cstdint>
#include <span>

namespace text::swap {

class ImageStream {
 public:
  explicit ImageStream(uint32_t size);
  // The next bytes of the image into `piece`.
  void Fill(std::span<uint8_t> piece);
  // Whether `piece` holds the next bytes of the image.
  bool Matches(std::span<const uint8_t> piece);

 private:
  uint8_t Next();
  uint32_t state_;
};

}  // namespace text::swap
