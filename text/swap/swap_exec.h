// The swap module: the program's image goes to a swap file while a child
// program runs, so that the child has the memory, and comes back from it.
//
// Here the image stands for the framework's heap as the framework counts
// it (bytes in use): a stream of that many bytes (swap_image.h) is written
// to the file before the child and read back and compared after it. The
// heap's objects stay where they are; the child is a process of its own.
//
// Call order: PrepareSwap; when it succeeded, RunSwapped once; then
// ReleaseSwap (also at the program's end, through the exit hook).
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
// system, on a drive with more free space than the image. False, and no
// file, while a swap is prepared, for a path that is empty or does not fit
// the name field, without that room on its drive, or when the file cannot
// be created.
bool PrepareSwap(std::size_t image_end, std::string_view swap_path);
// Writes the image, runs the program (path and tail cut to DOS's lengths)
// and reads the image back. 0 when the child ran, 1 when nothing was
// prepared or the image could not be written (then nothing runs), else the
// DOS error of the program start. Ends the program with kExitImageLost when
// the image does not come back whole; the swap file then stays on the disk.
uint16_t RunSwapped(std::string_view program_path, std::string_view tail);
// Closes and deletes the swap file; nothing while no swap is prepared.
void ReleaseSwap();

}  // namespace text::swap
