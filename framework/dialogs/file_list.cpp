#include "framework/dialogs/file_list.h"

#include <algorithm>

#include "framework/group.h"
#include "framework/heap.h"
#include "pc/dos/file.h"

namespace fw {

namespace {
// What one entry costs on the DOS heap: attribute, time, size and a
// 13-byte name, as the directory search record holds them.
constexpr std::size_t kEntryBytes = 22;
// The list leaves this much above the safety pool, so that the dialog can
// still show its warning and run.
constexpr std::size_t kReserveBytes = 2048;
// A collection holds at most this many entries.
constexpr std::size_t kMaxEntries = 16380;

bool HasRoom() {
  return heap::Used() + kEntryBytes + 16 + kSafetyPoolSize + kReserveBytes <= heap::Limit();
}

bool IsDirectory(const pc::dos::FoundFile& f) {
  return (f.attributes & pc::dos::attr::kDirectory) != 0;
}

// Files first, then directories, ".." last; names without regard to case.
bool Before(const pc::dos::FoundFile& a, const pc::dos::FoundFile& b) {
  if (IsDirectory(a) != IsDirectory(b)) return IsDirectory(b);
  if ((a.name == "..") != (b.name == "..")) return b.name == "..";
  return std::lexicographical_compare(
      a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), [](char x, char y) {
        return static_cast<uint8_t>(UpCase(x)) < static_cast<uint8_t>(UpCase(y));
      });
}
}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 2, nullptr, aScrollBar) {}

TFileList::~TFileList() { Clear(); }

void TFileList::Clear() {
  for (std::size_t i = 0; i < entries_.size(); ++i) heap::Release(kEntryBytes);
  entries_.clear();
  described_.clear();
}

bool TFileList::ReadDirectory(std::string_view directory, std::string_view wildCard) {
  Clear();
  bool complete = true;
  auto add = [&](const pc::dos::FoundFile& f) {
    if (entries_.size() >= kMaxEntries || !HasRoom()) {
      complete = false;
      return;
    }
    heap::Reserve(kEntryBytes);
    entries_.push_back(f);
  };
  directory_ = std::string(directory);
  // One read of the directory, names and kinds: only the focused entry is
  // looked at more closely. Hidden and system entries are left out.
  if (auto found =
          pc::dos::ListDirectory(directory_ + std::string(wildCard), pc::dos::attr::kDirectory)) {
    for (const pc::dos::FoundFile& f : *found) {
      add(f);
      if (!complete) break;
    }
  }
  std::sort(entries_.begin(), entries_.end(), Before);
  described_.assign(entries_.size(), false);
  focused = topItem = 0;
  SetRange(static_cast<int>(entries_.size()));
  return complete;
}

const pc::dos::FoundFile* TFileList::Focused() const {
  if (focused < 0 || focused >= static_cast<int>(entries_.size())) return nullptr;
  auto i = static_cast<std::size_t>(focused);
  if (!described_[i]) {
    // Size, time and attributes, as the search would have given them.
    if (auto d = pc::dos::Describe(directory_ + entries_[i].name)) {
      d->name = entries_[i].name;
      entries_[i] = *d;
    }
    described_[i] = true;
  }
  return &entries_[i];
}

std::string TFileList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  const pc::dos::FoundFile& f = entries_[static_cast<std::size_t>(item)];
  std::string text = f.name;
  if (IsDirectory(f)) text += '\\';
  return text.substr(0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void TFileList::TellFocus() {
  Message(owner, evBroadcast, cmFileFocused, const_cast<pc::dos::FoundFile*>(Focused()));
}

void TFileList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  TellFocus();
}

void TFileList::SelectItem(int) {
  Message(owner, evBroadcast, cmFileDoubleClicked, const_cast<pc::dos::FoundFile*>(Focused()));
}

// Taking the focus shows the focused entry in the name line, so that Enter
// chooses what the cursor is on.
void TFileList::SetState(uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  if ((aState & sfSelected) && enable) TellFocus();
}

}  // namespace fw
