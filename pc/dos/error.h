// DOS error codes as interrupt 21h returns them. Every platform operation
// reports one of these, never errno.
#pragma once

#include <cstdint>
#include <utility>
#include <variant>

namespace pc::dos {

// clang-format 14 takes the attribute for the start of a braced initialiser.
// clang-format off
enum class [[nodiscard]] Error : uint16_t {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInsufficientMemory = 8,
  kBadEnvironment = 10,
  kInvalidFormat = 11,
  kInvalidAccessCode = 12,
  kInvalidDrive = 15,
  kRemoveCurrentDirectory = 16,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kFileExists = 80,
  // The run-time's own I/O errors.
  kDiskReadError = 100,
  kDiskWriteError = 101,
  // Critical errors after the run-time's handler failed them: 150 + the
  // critical error code (150 write-protected, 152 not ready, 159 no paper).
  kWriteProtected = 150,
  kDriveNotReady = 152,
  kPrinterOutOfPaper = 159,
  kWriteFault = 160,
};
// clang-format on

constexpr int Code(Error e) { return static_cast<int>(e); }

// A value or a DOS error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error e) : v_(e) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  Error error() const { return ok() ? Error::kNone : std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

// A failure that is dropped on purpose, where DOS itself drops it (closing
// a file that was only read, the handles at a program's end); each call
// says why beside it.
constexpr void IgnoreError(Error) {}
template <class T>
constexpr void IgnoreError(const Result<T>&) {}

}  // namespace pc::dos
