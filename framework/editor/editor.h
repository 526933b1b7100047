// The editor: a view over one text buffer of at most 65520 bytes, with a
// cursor, a selection (Shift + cursor keys, the mouse, Ctrl-K B), the
// clipboard, undo of the last change, and find and replace through the
// EditorDialog hook. Lines end in CR LF; a lone CR or LF ends a line too,
// so that files from elsewhere show as lines, and every byte is kept as it
// is. Positions are byte offsets into the text, never between CR and LF.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "framework/editor/editor_dialog.h"
#include "framework/editor/gap_buffer.h"
#include "framework/view.h"
#include "pc/machine/pstring.h"

namespace fw {

class TIndicator;
class TScrollBar;

inline constexpr int kMaxBufferSize = 0xFFF0;

class TEditor : public TView {
 public:
  // Takes a buffer of `bufSize` bytes; when the buffer memory cannot give
  // it, asks edOutOfMemory and is not valid.
  TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
          TIndicator* aIndicator, int bufSize);
  ~TEditor() override;

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TIndicator* indicator;
  bool canUndo = true;
  bool modified = false;
  bool overwrite = false;
  bool isValid = true;
  // First column and line shown; the text's width and line count.
  TPoint delta, limit;
  // The last search and replacement texts, shared by all editors.
  static inline pc::PString<80> findStr;
  static inline pc::PString<80> replaceStr;

  // The text.
  int BufLen() const { return buffer_.Length(); }
  int BufSize() const { return buffer_.Capacity(); }
  char CharAt(int p) const { return buffer_.At(p); }
  std::string Text() const { return buffer_.Text(0, BufLen()); }
  std::string Selection() const { return buffer_.Text(SelStart(), SelEnd()); }

  // Cursor and selection.
  int CurPtr() const { return curPtr_; }
  int SelStart() const { return std::min(anchor_, curPtr_); }
  int SelEnd() const { return std::max(anchor_, curPtr_); }
  bool HasSelection() const { return anchor_ != curPtr_; }
  // Cursor line and display column, both from 0.
  TPoint CurPos() const { return curPos_; }
  // Selects from..to, the cursor at one end.
  void SetSelect(int from, int to, bool cursorAtStart);
  // Moves the cursor; with `extend` the selection grows from its anchor.
  void SetCurPtr(int p, bool extend);

  // Edits; false when memory was short (edOutOfMemory was asked).
  // Replaces the selection by `text`, and selects it when asked.
  bool InsertText(std::string_view text, bool selectText);
  // Inserts the selection of `editor`.
  bool InsertFrom(TEditor* editor);
  void DeleteSelect();
  bool ClipCopy();
  void ClipCut();
  void ClipPaste();
  void Undo();

  // Find, replace, search again: the dialogs, then the search step.
  void Find();
  void Replace();
  void DoSearchReplace();
  // Selects the next match from the cursor; false when there is none.
  bool Search(std::string_view text, uint16_t flags);

  void ScrollTo(int x, int y);
  // Scrolls so that the cursor shows, to the middle when `center`.
  void TrackCursor(bool center);

  // Asks for a buffer of at least `newSize` bytes; the plain editor's is
  // fixed.
  virtual bool SetBufSize(int newSize);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;
  bool Valid(uint16_t command) override;

 protected:
  // Makes the buffer hold `capacity` bytes in the buffer memory.
  bool ResizeBuffer(int capacity);
  // After a change of text, cursor or size: line metrics, scrolling, the
  // scroll bars, the indicator, the cursor, the picture.
  void Update(bool track = true);
  // Line count and width after the text changed.
  void ComputeLimits();

  GapBuffer buffer_;

 private:
  enum class Prefix { kNone, kCtrlK, kCtrlQ };
  struct UndoRecord {
    int pos = 0;
    int inserted = 0;
    std::string deleted;
    bool open = false;  // typing goes on into it
  };

  // The one edit: text[from, to) becomes `text`; the cursor after it.
  bool ReplaceRange(int from, int to, std::string_view text, bool selectText, bool record);
  UndoRecord Recorded(int from, int to, std::string_view text) const;
  void CloseUndo() { undo_.open = false; }

  // Lines.
  int LineEndLength(int p) const;
  int LineStart(int p) const;
  int LineEnd(int p) const;
  int NextChar(int p) const;
  int PrevChar(int p) const;
  int NextLine(int p) const;
  int PrevLine(int p) const;
  int Column(int lineStart, int p) const;
  int PtrAtColumn(int lineStart, int column) const;
  int LineStartOfLine(int line) const;
  int WordLeft(int p) const;
  int WordRight(int p) const;
  int Align(int p) const;

  // Keys.
  bool HandleKey(uint16_t keyCode, bool shift);
  bool HandlePrefixed(Prefix prefix, uint16_t keyCode);
  bool HandleMove(uint16_t keyCode, bool extend);
  void HandleMouse(TEvent& event);
  void MoveTo(int p, bool extend, bool keepGoal = false);
  void InsertChar(char c);
  void DeleteRange(int from, int to);
  bool Command(uint16_t command);
  void UpdateCommands(bool enable);

  int curPtr_ = 0, anchor_ = 0;
  TPoint curPos_;
  int goal_ = 0;  // column that Up and Down aim for
  bool selecting_ = false;
  Prefix prefix_ = Prefix::kNone;
  UndoRecord undo_;
};

// The editor that holds the clipboard's text (its window is usually
// hidden); cut and copy put text into it, paste takes its selection.
inline TEditor* Clipboard = nullptr;

}  // namespace fw
