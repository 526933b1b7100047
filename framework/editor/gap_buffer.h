// The text of an editor: bytes with a gap at the place of the last edit, so
// that typing moves nothing but the gap.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fw {

class GapBuffer {
 public:
  int Length() const { return capacity_ - (gapEnd_ - gapStart_); }
  int Capacity() const { return capacity_; }
  int Room() const { return gapEnd_ - gapStart_; }
  char At(int i) const { return data_[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)]; }
  std::string Text(int from, int to) const;
  // The text as two pieces, before and after the gap.
  std::string_view Front() const { return {data_.get(), static_cast<std::size_t>(gapStart_)}; }
  std::string_view Back() const {
    return {data_.get() + gapEnd_, static_cast<std::size_t>(capacity_ - gapEnd_)};
  }

  // Requires Room() >= s.size().
  void Insert(int pos, std::string_view s);
  void Erase(int pos, int count);
  // A store of `capacity` bytes (at least Length()), the text kept.
  void Reallocate(int capacity);

 private:
  void MoveGap(int pos);

  std::unique_ptr<char[]> data_;
  int capacity_ = 0, gapStart_ = 0, gapEnd_ = 0;
};

}  // namespace fw
