#include "text/swap/swap_exec.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "pc/dos/dir.h"
#include "pc/dos/exec.h"
#include "pc/dos/file.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/runtime.h"
#include "text/swap/swap_image.h"

namespace text::swap {

namespace {

namespace dos = pc::dos;

dos::Handle swap_handle = 0;
std::string swap_file_name;
// The run-time keeps exit procedures for the whole run and cannot take one
// back: ours is installed once and releases only a swap still prepared.
bool exit_hooked = false;

// DOS keeps 63 characters of a program path and 126 of a command tail.
constexpr std::size_t kMaxProgramPath = 63;
constexpr std::size_t kMaxTail = 126;

// 1 = A: for a path "X:...", 0 for the current drive, -1 for no drive at all.
int DriveOf(std::string_view path) {
  if (path.find(':') != 1) return 0;
  const unsigned char letter = static_cast<unsigned char>(std::toupper(path[0]));
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : -1;
}

int64_t FreeSpace(std::string_view path) {
  const int drive = DriveOf(path);
  return drive < 0 ? -1 : dos::DiskFree(drive);
}

bool WriteImage() {
  if (!dos::Seek(swap_handle, 0, dos::Origin::kStart)) return false;
  ImageStream image(static_cast<uint32_t>(SwapByteCount));
  std::vector<uint8_t> piece(kPieceSize);
  for (uint32_t remaining = static_cast<uint32_t>(SwapByteCount); remaining > 0;) {
    const uint32_t count = std::min(remaining, kPieceSize);
    image.Fill({piece.data(), count});
    auto written = dos::Write(swap_handle, piece.data(), count);
    if (!written || *written != count) return false;
    remaining -= count;
  }
  return true;
}

bool ReadImageBack() {
  if (!dos::Seek(swap_handle, 0, dos::Origin::kStart)) return false;
  ImageStream image(static_cast<uint32_t>(SwapByteCount));
  std::vector<uint8_t> piece(kPieceSize);
  for (uint32_t remaining = static_cast<uint32_t>(SwapByteCount); remaining > 0;) {
    const uint32_t count = std::min(remaining, kPieceSize);
    auto read = dos::Read(swap_handle, piece.data(), count);
    if (!read || *read != count || !image.Matches({piece.data(), count})) return false;
    remaining -= count;
  }
  return true;
}

// The program cannot go on without its image. As under DOS the swap file
// stays on the disk: it is closed, not released, before the end.
[[noreturn]] void ImageLost() {
  dos::IgnoreError(dos::Close(swap_handle));  // the end follows with its own code
  SwapFileOpen = false;
  pc::rt::Halt(kExitImageLost);
}

}  // namespace

bool PrepareSwap(std::size_t image_end, std::string_view swap_path) {
  if (SwapFileOpen) return false;
  SwapByteCount =
      static_cast<int32_t>(std::min<std::size_t>(image_end, std::numeric_limits<int32_t>::max()));
  if (SwapByteCount <= 0) return false;
  if (!exit_hooked) {
    pc::rt::AddExitProc([] { ReleaseSwap(); });
    exit_hooked = true;
  }
  // The name field holds the path and a zero byte: a longer path would
  // name another file, so it is refused rather than cut.
  if (swap_path.empty() || swap_path.size() >= kSwapFileNameSize) return false;
  swap_file_name = swap_path;
  if (FreeSpace(swap_path) <= SwapByteCount) return false;
  auto handle = dos::Create(swap_file_name, dos::attr::kHidden | dos::attr::kSystem);
  if (!handle) return false;
  swap_handle = *handle;
  SwapFileOpen = true;
  return true;
}

uint16_t RunSwapped(std::string_view program_path, std::string_view tail) {
  if (!SwapFileOpen || !WriteImage()) return 1;
  const dos::Error error =
      dos::Exec(pc::Cut(program_path, kMaxProgramPath), pc::Cut(tail, kMaxTail));
  if (!ReadImageBack()) ImageLost();
  return static_cast<uint16_t>(dos::Code(error));
}

void ReleaseSwap() {
  if (!SwapFileOpen) return;
  // At the program's end nothing is left to report to: a swap file that
  // cannot go stays behind, as under DOS.
  dos::IgnoreError(dos::Close(swap_handle));
  dos::IgnoreError(dos::SetAttributes(swap_file_name, 0));
  dos::IgnoreError(dos::Delete(swap_file_name));
  SwapFileOpen = false;
}

}  // namespace text::swap
