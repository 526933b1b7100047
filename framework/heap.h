// The framework's heap: every view and buffer the framework allocates is
// counted in bytes against MaxHeapSize, so that low memory is real. When
// the free space falls into the safety pool, LowMemory() holds and
// TProgram::ValidView refuses new views.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fw {

// The heap limit in paragraphs of 16 bytes; set before the application starts.
inline uint16_t MaxHeapSize = 40960;  // 640 KB
// Bytes kept back so that the program can still report low memory.
inline constexpr std::size_t kSafetyPoolSize = 4096;

namespace heap {
std::size_t Used();
std::size_t Limit();
// Whether the safety pool has been eaten into.
bool LowMemory();
// Buffers that are not views: count them while they are held.
void Reserve(std::size_t bytes);
void Release(std::size_t bytes);
}  // namespace heap

// Base of everything the framework allocates with new: counts the bytes.
class THeapObject {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

}  // namespace fw
