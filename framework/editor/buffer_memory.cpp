/*
 * Keeps one running total of the memory held by text buffers; it only counts and allocates
 * nothing.
 */
#include "framework/editor/buffer_memory.h"

namespace fw::buffers {

namespace {
std::size_t used = 0;
// The buffer manager hands out whole paragraphs.
std::size_t Paragraphs(std::size_t bytes) { return (bytes + 15) / 16 * 16; }
}  // namespace

std::size_t Used() { return used; }
std::size_t Limit() { return static_cast<std::size_t>(MaxBufferMemory) * 16; }

bool Resize(std::size_t old_bytes, std::size_t new_bytes) {
  // The old hold comes off first, so growing from 16 to 17 bytes needs just one more paragraph.
  std::size_t rest = used - Paragraphs(old_bytes);
  if (rest + Paragraphs(new_bytes) > Limit()) return false;
  used = rest + Paragraphs(new_bytes);
  return true;
}

}  // namespace fw::buffers
