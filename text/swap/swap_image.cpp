#include "text/swap/swap_image.h"

namespace text::swap {

ImageStream::ImageStream(uint32_t size) : state_(size * 2654435761u | 1u) {}

// Xorshift: cheap, and no byte pattern repeats within a swap file.
uint8_t ImageStream::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<uint8_t>(state_ >> 24);
}

void ImageStream::Fill(std::span<uint8_t> piece) {
  for (uint8_t& b : piece) b = Next();
}

bool ImageStream::Matches(std::span<const uint8_t> piece) {
  bool same = true;
  for (uint8_t b : piece) same = (b == Next()) && same;
  return same;
}

}  // namespace text::swap
