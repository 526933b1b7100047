/*
 * Keeps text in one block with a gap that an edit first moves to its position. Inserting then
 * fills the gap from its start and erasing widens it at its end, so repeated edits in one place
 * copy little.
 */
#include "framework/editor/gap_buffer.h"

#include <cstring>

namespace fw {

std::string GapBuffer::Text(int from, int to) const {
  std::string s;
  s.reserve(static_cast<std::size_t>(to - from));
  for (int i = from; i < to; ++i) s += At(i);
  return s;
}

void GapBuffer::MoveGap(int pos) {
  char* d = data_.get();
  if (pos < gapStart_) {
    int n = gapStart_ - pos;
    // With the gap at 5..9 and pos 2, bytes 2..4 move to 6..8 and the gap becomes 2..6. The ranges
    // may overlap, hence memmove.
    std::memmove(d + gapEnd_ - n, d + pos, static_cast<std::size_t>(n));
    gapStart_ -= n;
    gapEnd_ -= n;
  } else if (pos > gapStart_) {
    int n = pos - gapStart_;
    std::memmove(d + gapStart_, d + gapEnd_, static_cast<std::size_t>(n));
    gapStart_ += n;
    gapEnd_ += n;
  }
}

void GapBuffer::Insert(int pos, std::string_view s) {
  if (s.empty()) return;
  MoveGap(pos);
  std::memcpy(data_.get() + gapStart_, s.data(), s.size());
  gapStart_ += static_cast<int>(s.size());
}

void GapBuffer::Erase(int pos, int count) {
  if (count <= 0) return;
  MoveGap(pos);
  gapEnd_ += count;
}

void GapBuffer::Reallocate(int capacity) {
  auto fresh = std::make_unique<char[]>(static_cast<std::size_t>(capacity));
  // Both views point into the old store, so data_ is replaced last.
  std::string_view front = Front(), back = Back();
  if (!front.empty()) std::memcpy(fresh.get(), front.data(), front.size());
  int tail = static_cast<int>(back.size());
  if (tail > 0) std::memcpy(fresh.get() + capacity - tail, back.data(), back.size());
  gapStart_ = static_cast<int>(front.size());
  gapEnd_ = capacity - tail;
  capacity_ = capacity;
  data_ = std::move(fresh);
}

}  // namespace fw
