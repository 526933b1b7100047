// The swap module: the program's image goes to a swap file while a child
// program runs, so that the child has the memory, and comes back from it.
//
// Here the image stands for the framework's heap as the framework counts
// it (bytes in use): a snapshot of that size is written to the file, its
// memory is let go while the child runs and taken again after it, and the
// bytes read back are checked against what was written.
//
// Call order: PrepareSwap; when it succeeded, RunSwapped once; then ReleaseSwap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text::swap {

// Size of the image in bytes; 0 until measured.
inline int32_t SwapByteCount = 0;
// The swap file exists and is open.
inline bool SwapFileOpen = false;

// Pieces in which the image goes to and comes from the file.
inline constexpr uint32_t kPieceSize = 0x8000;
// The swap file's name field: the path and a zero byte.
inline constexpr std::size_t kSwapFileNameSize = 80;
// Exit code when the image cannot be read back after the child. (DOS's
// 255, the memory block that cannot grow back, has no counterpart: the
// child is a process of its own and never holds this program's memory.)
inline constexpr int kExitImageLost = 254;

// Measures the image (the bytes from the start of the heap up to
// `image_end`), hooks program exit and creates the swap file, hidden and
// system, on a drive with more free space than the image.
bool PrepareSwap(std::size_t image_end, std::string_view swap_path);
// 0 when the child ran, 1 when nothing was prepared or the image could not
// be written, else the DOS error of the program start. Ends the program with
uint16_t RunSwapped(std::string_view program_path, std::string_view tail);
// Closes and deletes the swap file.
void ReleaseSwap();

}  // namespace text::swap
