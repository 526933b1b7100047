#include "framework/heap.h"

#include <new>

namespace fw {

namespace {
// A DOS heap block carries a header of its own and is rounded to 8 bytes.
constexpr std::size_t kBlockOverhead = 8;
std::size_t used = 0;

std::size_t BlockSize(std::size_t bytes) { return (bytes + kBlockOverhead + 7) / 8 * 8; }
}  // namespace

namespace heap {
std::size_t Used() { return used; }
std::size_t Limit() { return static_cast<std::size_t>(MaxHeapSize) * 16; }
bool LowMemory() { return used + kSafetyPoolSize > Limit(); }
void Reserve(std::size_t bytes) { used += BlockSize(bytes); }
void Release(std::size_t bytes) { used -= BlockSize(bytes); }
}  // namespace heap

void* THeapObject::operator new(std::size_t size) {
  void* p = ::operator new(size);
  heap::Reserve(size);
  return p;
}

void THeapObject::operator delete(void* p, std::size_t size) {
  heap::Release(size);
  ::operator delete(p);
}

}  // namespace fw
