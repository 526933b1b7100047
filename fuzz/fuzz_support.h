// Shared by the fuzz targets: checks that abort with their condition, so
// that libFuzzer and the corpus replay both report them, and a machine for
// the readers of DOS files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(condition) ((condition) ? void() : ::fuzz::Fail(#condition, __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
  std::abort();
}

inline std::string_view Bytes(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Writes `bytes` as a DOS file of a temporary machine that lasts for the
// whole run; the fuzz target runs as a program of it from the first call on.
void PutDosFile(std::string_view dos_name, std::string_view bytes);

}  // namespace fuzz
