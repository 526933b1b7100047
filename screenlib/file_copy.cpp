#include "screenlib/file_copy.h"

#include <array>
#include <cstdint>

#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/runtime/runtime.h"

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
  // A copy that cannot be finished leaves no part of itself: a full disk
  // stops it silently, any other error ends the program after that.
  auto give_up = [&](pc::dos::Error e) {
    pc::dos::RemoveUnfinished(*out, target);
    Check(e);
  };
  constexpr uint32_t kTransfer = kCopyBlockSize * kCopyBlocksPerTransfer;
  static std::array<uint8_t, kTransfer> buffer;
  for (;;) {
    auto n = pc::dos::Read(*in, buffer.data(), kTransfer);
    if (!n) give_up(n.error());
    if (*n == 0) break;
    auto w = pc::dos::Write(*out, buffer.data(), *n);
    if (!w) give_up(w.error());
    if (*w != *n) {  // disk full
      give_up(pc::dos::Error::kNone);
      Check(pc::dos::Close(*in));
      return;
    }
  }
  if (pc::dos::Error e = pc::dos::Close(*out); e != pc::dos::Error::kNone) {
    pc::dos::IgnoreError(pc::dos::Delete(target));  // the run-time error follows
    Check(e);
  }
  Check(pc::dos::Close(*in));
}

}  // namespace screenlib
