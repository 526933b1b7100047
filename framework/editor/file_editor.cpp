#include "framework/editor/file_editor.h"

#include <string>

#include "framework/frame.h"
#include "framework/window.h"
#include "pc/dos/file.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"

namespace fw {

namespace {
// The buffer grows in steps of 4 KB, up to the largest DOS block.
constexpr int kGrowStep = 0x1000;

// As DOS expands a name: qualified and in capitals.
std::string FullPath(std::string_view name) {
  auto q = pc::dos::Qualify(name);
  return pc::cp437::ToUpper(q ? q->str() : std::string(name));
}

// The name with the extension ".BAK" in place of its own.
std::string BackupName(std::string_view name) {
  std::size_t dir = name.find_last_of("\\:");
  std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && (dir == std::string_view::npos || dot > dir))
    name = name.substr(0, dot);
  return std::string(name) + ".BAK";
}
}  // namespace

TFileEditor::TFileEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         TIndicator* aIndicator, std::string_view aFileName)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aIndicator, 0) {
  if (aFileName.empty()) return;
  fileName = std::string_view(FullPath(aFileName));
  if (isValid) isValid = LoadFile();
}

TEditorName TFileEditor::NameRecord() const {
  TEditorName n;
  n.assign(fileName);
  return n;
}

bool TFileEditor::SetBufSize(int newSize) {
  if (newSize > kMaxBufferSize) return false;
  int capacity = std::min(kMaxBufferSize, (newSize + kGrowStep - 1) / kGrowStep * kGrowStep);
  if (capacity <= BufSize()) return true;
  return ResizeBuffer(capacity);
}

bool TFileEditor::LoadFile() {
  TEditorName name = NameRecord();
  auto h = pc::dos::Open(fileName, pc::dos::Access::kRead);
  if (!h) {
    EditorDialog(edReadError, &name);
    return false;
  }
  uint32_t length = pc::dos::FileSize(*h);
  // The file is only read: closing it loses nothing.
  if (length > static_cast<uint32_t>(kMaxBufferSize) || !SetBufSize(static_cast<int>(length))) {
    pc::dos::IgnoreError(pc::dos::Close(*h));
    EditorDialog(edOutOfMemory, nullptr);
    return false;
  }
  std::string data(length, '\0');
  auto read = pc::dos::Read(*h, data.data(), length);
  pc::dos::IgnoreError(pc::dos::Close(*h));
  if (!read || *read != length) {
    EditorDialog(edReadError, &name);
    return false;
  }
  buffer_.Insert(0, data);
  ComputeLimits();
  SetSelect(0, 0, false);
  return true;
}

bool TFileEditor::Save() { return fileName.empty() ? SaveAs() : SaveFile(); }

bool TFileEditor::SaveAs() {
  TEditorName name = NameRecord();
  if (EditorDialog(edSaveAs, &name) == cmCancel) return false;
  fileName = std::string_view(FullPath(name.view()));
  // The window's title is the name.
  if (auto* w = dynamic_cast<TWindow*>(owner); w && w->frame) w->frame->DrawView();
  return SaveFile();
}

bool TFileEditor::SaveFile() {
  TEditorName name = NameRecord();
  if (EditorFlags & efBackupFiles) {
    // The old file becomes the backup; there may be neither. The backup is
    // a courtesy: the save goes on without one and reports its own errors.
    std::string backup = BackupName(fileName);
    pc::dos::IgnoreError(pc::dos::Delete(backup));
    pc::dos::IgnoreError(pc::dos::Rename(fileName, backup));
  }
  auto h = pc::dos::Create(fileName);
  if (!h) {
    EditorDialog(edCreateError, &name);
    return false;
  }
  bool ok = true;
  for (std::string_view piece : {buffer_.Front(), buffer_.Back()}) {
    if (piece.empty()) continue;
    auto n = pc::dos::Write(*h, piece.data(), static_cast<uint32_t>(piece.size()));
    ok = ok && n && *n == piece.size();
  }
  ok = pc::dos::Close(*h) == pc::dos::Error::kNone && ok;
  if (!ok) {
    EditorDialog(edWriteError, &name);
    return false;
  }
  modified = false;
  Update(false);
  return true;
}

bool TFileEditor::Valid(uint16_t command) {
  if (command == cmValid) return isValid;
  if ((command != cmClose && command != cmQuit) || !modified) return true;
  TEditorName name = NameRecord();
  uint16_t answer =
      fileName.empty() ? EditorDialog(edSaveUntitled, nullptr) : EditorDialog(edSaveModify, &name);
  switch (answer) {
    case cmYes:
      return Save();
    case cmNo:
      modified = false;
      return true;
    case cmCancel:
      return false;
    default:
      return true;
  }
}

}  // namespace fw
