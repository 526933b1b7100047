#include "screenlib/file_copy.h"

#include <array>
#include <cstdint>

#include "pc/dos_file.h"
#include "pc/dos_path.h"
#include "pc/runtime.h"

namespace screenlib {

namespace {

void Check(pc::dos::Error e) {
  if (e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));
}

// Whether both names lead to the same file: creating the target would then
// empty the source.
bool SameFile(std::string_view source, std::string_view target) {
  auto a = pc::dos::Locate(source);
  auto b = pc::dos::Locate(target);
  return a && b && a->host == b->host;
}

}  // namespace

void CopyFile(std::string_view source, std::string_view target) {
  // Read access only: a write-protected disk or a read-only file is copied
  // too. Opened before the target is created, so a source that cannot be
  // opened leaves an existing target alone.
  auto in = pc::dos::Open(source, pc::dos::Access::kRead);
  if (!in) return;
  if (SameFile(source, target)) {
    Check(pc::dos::Close(*in));
    return;
  }
  auto out = pc::dos::Create(target);
  if (!out) {
    Check(pc::dos::Close(*in));
    return;
  }
  constexpr uint32_t kTransfer = kCopyBlockSize * kCopyBlocksPerTransfer;
  static std::array<uint8_t, kTransfer> buffer;
  for (;;) {
    auto n = pc::dos::Read(*in, buffer.data(), kTransfer);
    if (!n) Check(n.error());
    if (*n == 0) break;
    auto w = pc::dos::Write(*out, buffer.data(), *n);
    if (!w) Check(w.error());
    if (*w != *n) break;  // disk full: the target keeps what was written
  }
  Check(pc::dos::Close(*out));
  Check(pc::dos::Close(*in));
}

}  // namespace screenlib
