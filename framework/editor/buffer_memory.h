// The editors' buffer memory: the DOS memory above the framework's heap,
// from which every editor takes its text buffer. Counted against
// MaxBufferMemory, so that a file that no longer fits is refused as it
// would be on the PC.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fw {

// Paragraphs of 16 bytes for all text buffers together; set before the
// first editor is made. 384 KB: what a PC has left above a small heap.
inline uint16_t MaxBufferMemory = 0x6000;

namespace buffers {
std::size_t Used();
std::size_t Limit();
// Changes a buffer's hold from `old_bytes` to `new_bytes`; false (and no
// change) when the rest of the buffer memory cannot cover it.
bool Resize(std::size_t old_bytes, std::size_t new_bytes);
}  // namespace buffers

}  // namespace fw
