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
  // The run-time counts characters from 1. The n-th character, as its
  // S[n]; 0 past the end.
  char Nth(std::size_t n) const { return n >= 1 && n <= text_.size() ? text_[n - 1] : '\0'; }
  // `count` characters from the n-th on, as its Delete(S, n, count).
  void DeleteFromNth(std::size_t n, std::size_t count) {
    if (n < 1 || n > text_.size()) return;
    text_.erase(n - 1, count);
  }

  friend bool operator==(const PString& a, std::string_view b) { return a.text_ == b; }

 private:
  std::string text_;
};

}  // namespace pc
