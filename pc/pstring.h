// The system's strings: length-prefixed with a fixed capacity. Assigning a
// longer text keeps its first characters, as the run-time does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// The first `capacity` characters of `s`.
inline std::string_view Cut(std::string_view s, std::size_t capacity) {
  return s.substr(0, capacity < s.size() ? capacity : s.size());
}

template <std::size_t Capacity>
class PString {
 public:
  static constexpr std::size_t kCapacity = Capacity;

  PString() = default;
  PString(std::string_view s) : text_(Cut(s, Capacity)) {}
  PString(const char* s) : PString(std::string_view(s)) {}
  PString(const std::string& s) : PString(std::string_view(s)) {}

  PString& operator=(std::string_view s) {
    text_ = Cut(s, Capacity);
    return *this;
  }
  PString& operator+=(std::string_view s) {
    text_ += Cut(s, Capacity - text_.size());
    return *this;
  }
  PString& operator+=(char c) { return *this += std::string_view(&c, 1); }

  std::string_view view() const { return text_; }
  operator std::string_view() const { return text_; }
  const std::string& str() const { return text_; }
  std::size_t size() const { return text_.size(); }
  bool empty() const { return text_.empty(); }
  char operator[](std::size_t i) const { return text_[i]; }
  // 1-based character access like the run-time's S[i]; 0 past the end.
  char At1(std::size_t i) const { return i >= 1 && i <= text_.size() ? text_[i - 1] : '\0'; }
  void Delete1(std::size_t index, std::size_t count) {
    if (index < 1 || index > text_.size()) return;
    text_.erase(index - 1, count);
  }

  friend bool operator==(const PString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace pc
