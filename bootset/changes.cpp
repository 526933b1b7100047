/*
 * Collects finished replacements in pending_ and puts them in place in the order prepared. Prepare
 * by path begins a replacement and hands it to the other overload, which writes and queues it.
 */
#include "bootset/changes.h"

#include <utility>

#include "bootset/report.h"

namespace bootset {

void Changes::Prepare(std::string_view path, std::string_view bytes) {
  pc::dos::FileReplacement replacement;
  if (pc::dos::Error e = replacement.Begin(path); e != pc::dos::Error::kNone)
    FailedEnd(replacement.path().empty() ? path : replacement.path(), e, true);
  Prepare(std::move(replacement), bytes);
}

void Changes::Prepare(pc::dos::FileReplacement replacement, std::string_view bytes) {
  if (pc::dos::Error e = replacement.Write(bytes); e != pc::dos::Error::kNone)
    FailedEnd(replacement.path(), e, true);
  pending_.push_back(std::move(replacement));
}

void Changes::CommitAll() {
  // Only a failure at index 0 leaves all files unchanged; later, earlier entries are already in
  // place.
  for (std::size_t i = 0; i < pending_.size(); ++i)
    if (pc::dos::Error e = pending_[i].Commit(); e != pc::dos::Error::kNone)
      FailedEnd(pending_[i].path(), e, i == 0);
  pending_.clear();
}

void Changes::FailedEnd(std::string_view path, pc::dos::Error error, bool nothing_changed) {
  // Copied first, since path can come from an entry that Abandon is about to work on.
  const std::string failed(path);
  for (pc::dos::FileReplacement& r : pending_) r.Abandon();
  WriteFailedEnd(failed, error, nothing_changed);
}

}  // namespace bootset
