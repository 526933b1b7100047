// A ZIP archive opened through libzip from its DOS path.
#pragma once

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "outside/unzip/exit_code.h"

namespace unpacker {

class Archive {
 public:
  // Opens the archive; null after a message, with the reason in `failure`.
  static std::unique_ptr<Archive> Open(std::string_view dos_path, ExitCode& failure);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  zip_t* zip() { return zip_; }
  uint64_t EntryCount() const;
  // The entry's name in CP437 (names stored in UTF-8 are converted).
  std::string Name(uint64_t index) const;

 private:
  explicit Archive(zip_t* zip) : zip_(zip) {}
  zip_t* zip_;
};

}  // namespace unpacker
