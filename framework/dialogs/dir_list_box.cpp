/*
 * Turns a directory into the rows of a tree and reports the focused row to the owner. NewDirectory
 * rebuilds entries_ from nothing, pairing each row's drawn text with the directory it stands for,
 * then resets the position and range and focuses the row of the directory shown. FocusItem lets
 * the base class move first and then broadcasts, so FocusedDirectory already reads the new row.
 * Text and directory lookups both index entries_ by row number, so the range has to match its
 * size.
 */
#include "framework/dialogs/dir_list_box.h"

#include <algorithm>

#include "framework/group.h"
#include "pc/dos/dir.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"

namespace fw {

namespace {
// Box-drawing pieces of the tree (CP437).
constexpr std::string_view kBranchDown = "\xC0\xC4\xC2";  // └─┬ a level with more below
constexpr std::string_view kLastLeaf = "\xC0\xC4\xC4";    // └── the last at its level
constexpr std::string_view kLeaf = "\xC3\xC4\xC4";        // ├── one of several

// `directory` must end in "\" because the search mask is appended directly. A failed search yields
// an empty list, which the tree shows as a directory without children.
std::vector<std::string> Subdirectories(const std::string& directory) {
  std::vector<std::string> names;
  auto found = pc::dos::FileSearch::First(directory + "*.*", pc::dos::attr::kDirectory);
  if (!found) return names;
  do {
    const pc::dos::FoundFile& f = found->current();
    // A DOS search with the directory attribute returns ordinary files as well, so the attribute
    // is tested again here.
    if ((f.attributes & pc::dos::attr::kDirectory) && f.name != "." && f.name != "..")
      names.push_back(f.name);
  } while (found->Next() == pc::dos::Error::kNone);
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar)
    : TListViewer(bounds, 1, nullptr, aScrollBar) {}

void TDirListBox::NewDirectory(std::string_view directory) {
  entries_.clear();
  entries_.push_back({"Drives", ""});
  int current = 0;
  if (directory.empty()) {
    std::vector<std::string> drives;
    for (int d = 0; d < 26; ++d)
      if (pc::dos::DriveExists(d))
        drives.push_back(std::string(1, static_cast<char>('A' + d)) + ":\\");
    for (std::size_t i = 0; i < drives.size(); ++i)
      entries_.push_back(
          {std::string(i + 1 < drives.size() ? kLeaf : kLastLeaf) + drives[i], drives[i]});
  } else {
    // The path: "C:\", then each component one level deeper.
    std::string dir(directory);
    // back() needs a non-empty string, which the branch above ensures.
    if (dir.back() != '\\') dir += '\\';
    std::vector<std::string> parts;
    std::string part;
    // Each part keeps its closing "\": "C:\DOCS\" splits into "C:\" and "DOCS\", so joining parts
    // gives a valid directory at each level.
    for (char c : dir) {
      part += c;
      if (c == '\\') {
        parts.push_back(part);
        part.clear();
      }
    }
    std::vector<std::string> children = Subdirectories(dir);
    std::string path;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      path += parts[i];
      std::string name = i == 0 ? parts[i] : parts[i].substr(0, parts[i].size() - 1);
      // A level gets the downward branch if another component or a subdirectory follows it.
      bool more = i + 1 < parts.size() || !children.empty();
      entries_.push_back(
          {std::string(2 * i, ' ') + std::string(more ? kBranchDown : kLastLeaf) + name, path});
    }
    // Taken before the children are added, so it is the shown directory's row: 2 for "C:\DOCS\",
    // after "Drives" and "C:\".
    current = static_cast<int>(entries_.size()) - 1;
    std::string indent(2 * parts.size(), ' ');
    for (std::size_t i = 0; i < children.size(); ++i)
      entries_.push_back(
          {indent + std::string(i + 1 < children.size() ? kLeaf : kLastLeaf) + children[i],
           dir + children[i] + "\\"});
  }
  topItem = 0;
  focused = current;
  SetRange(static_cast<int>(entries_.size()));
  FocusItem(current);
}

std::string TDirListBox::FocusedDirectory() const {
  if (focused < 0 || focused >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<std::size_t>(focused)].directory;
}

std::string TDirListBox::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  // A negative width would become a huge count in the cast, hence the clamp to 0.
  return entries_[static_cast<std::size_t>(item)].text.substr(
      0, static_cast<std::size_t>(std::max(0, maxLen)));
}

void TDirListBox::TellFocus() {
  std::string dir = FocusedDirectory();
  // The message carries the address of a local string, so a receiver must copy it before this
  // method returns.
  Message(owner, evBroadcast, cmDirFocused, &dir);
}

void TDirListBox::FocusItem(int item) {
  TListViewer::FocusItem(item);
  TellFocus();
}

// Taking the focus shows the focused entry in the name line, so that the
// buttons act on what the cursor is on.
void TDirListBox::SetState(uint16_t aState, bool enable) {
  TListViewer::SetState(aState, enable);
  if ((aState & sfSelected) && enable) TellFocus();
}

}  // namespace fw
