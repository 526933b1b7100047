#include "screenlib/snapshot.h"

#include <algorithm>
#include <string>

#include "pc/bios/video.h"
#include "pc/dos/error.h"
#include "pc/dos/file.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"
#include "screenlib/video.h"

namespace screenlib {

namespace {
constexpr int kRowBytes = 160;
constexpr int kReadError = 100;
constexpr int kWriteError = 101;

// The snapshot routines report through an object of their own, so their Ok
// button is not recorded in the program's.
TScreen& Reporter() {
  static TScreen screen;
  return screen;
}

void Check(pc::dos::Error e) {
  if (e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));
}

std::string FileName(std::string_view name) {
  return std::string(name) + std::string(kSnapshotExtension);
}

// The video memory the snapshot covers: `count` bytes, at most to the end
// of the segment.
std::span<uint8_t> Area(int count) {
  std::span<uint8_t> video = pc::bios::VideoMemory(LibrarySegment());
  return video.first(
      std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), video.size()));
}
}  // namespace

void WriteSnapshot(std::string_view file_name, int count) {
  auto file = pc::dos::Create(file_name);
  if (!file) {
    Reporter().ShowMessage(200 + pc::dos::Code(file.error()));
    return;
  }
  std::span<uint8_t> area = Area(count);
  auto written = pc::dos::Write(*file, area.data(), static_cast<uint32_t>(area.size()));
  if (!written || *written < area.size()) {
    // No part of a snapshot is left: restored, it would bring back a cut screen.
    pc::dos::RemoveUnfinished(*file, file_name);
    pc::rt::RuntimeError(written ? kWriteError : pc::dos::Code(written.error()));
  }
  Check(pc::dos::Close(*file));
}

void ReadSnapshot(std::string_view file_name, int count) {
  auto file = pc::dos::Open(file_name, pc::dos::Access::kReadWrite);
  if (!file) {
    Reporter().ShowMessage(200 + pc::dos::Code(file.error()));
    pc::crt::TextColor(7);
    pc::crt::TextBackground(0);
    pc::crt::ClrScr();
    return;
  }
  std::span<uint8_t> area = Area(count);
  auto read = pc::dos::Read(*file, area.data(), static_cast<uint32_t>(area.size()));
  if (!read) Check(read.error());
  if (*read < area.size()) pc::rt::RuntimeError(kReadError);
  Check(pc::dos::Close(*file));
  Check(pc::dos::Delete(file_name));
}

void ScreenSnapshotRows(std::string_view name, bool save, int rows) {
  const std::string file = FileName(name);
  const int count = rows * kRowBytes;
  if (save)
    WriteSnapshot(file, count);
  else
    ReadSnapshot(file, count);
}

void ScreenSnapshot(std::string_view name, bool save) {
  const std::string file = FileName(name);
  if (save)
    WriteSnapshot(file, kSnapshotBytes);
  else
    ReadSnapshot(file, kSnapshotBytes);
}

}  // namespace screenlib
