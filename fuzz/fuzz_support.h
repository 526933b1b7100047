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

// Makes the fuzz target a program of a temporary machine that lasts for the
// whole run (drive C: its current drive), once.
void StartMachine();

// Writes `bytes` as a DOS file of that machine.
void PutDosFile(std::string_view dos_name, std::string_view bytes);

}  // namespace fuzz
