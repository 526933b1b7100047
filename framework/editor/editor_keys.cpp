// The editor's keys: cursor keys (with Shift they select), editing keys,
// the WordStar control keys with their Ctrl-K and Ctrl-Q sequences, the
// clipboard keys, and the mouse.
#include "framework/editor/editor.h"
#include "framework/editor/text_chars.h"
#include "framework/scroll_bar.h"

namespace fw {

namespace {
// Control keys as the BIOS gives them (scan code, control character).
constexpr uint16_t kbCtrlA = 0x1E01, kbCtrlC = 0x2E03, kbCtrlD = 0x2004, kbCtrlE = 0x1205;
constexpr uint16_t kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlK = 0x250B;
constexpr uint16_t kbCtrlL = 0x260C, kbCtrlM = 0x320D, kbCtrlQ = 0x1011, kbCtrlR = 0x1312;
constexpr uint16_t kbCtrlS = 0x1F13, kbCtrlT = 0x1414, kbCtrlU = 0x1615, kbCtrlV = 0x2F16;
constexpr uint16_t kbCtrlX = 0x2D18;
constexpr uint16_t kbCtrlBack = 0x0E7F;

// The letter of the key after Ctrl-K or Ctrl-Q: plain, shifted or with Ctrl.
char SequenceLetter(uint16_t keyCode) {
  // The low byte is the character half of the code. Ctrl-K is 0x250B, low byte 0x0B, so 'A' + 11 -
  // 1 gives 'K'; 'k' and 'K' give the same letter, so a sequence works with Ctrl still held or
  // released.
  auto c = static_cast<unsigned char>(keyCode & 0xFF);
  if (c >= 1 && c <= 26) return static_cast<char>('A' + c - 1);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  return static_cast<char>(c);
}
}  // namespace

void TEditor::MoveTo(int p, bool extend, bool keepGoal) {
  // The goal is put back after SetCurPtr, so a run of Up and Down through a short line still aims
  // for the column it began with.
  int goal = goal_;
  SetCurPtr(p, extend || selecting_);
  if (keepGoal) goal_ = goal;
}

// Returns true for every key it knows, even when the cursor is already at the edge and nothing
// moves, so HandleKey does not try such a key as an edit or a character.
bool TEditor::HandleMove(uint16_t keyCode, bool extend) {
  int line = LineStart(curPtr_);
  switch (keyCode) {
    case kbLeft:
    case kbCtrlS:
      MoveTo(PrevChar(curPtr_), extend);
      return true;
    case kbRight:
    case kbCtrlD:
      MoveTo(NextChar(curPtr_), extend);
      return true;
    case kbCtrlLeft:
    case kbCtrlA:
      MoveTo(WordLeft(curPtr_), extend);
      return true;
    case kbCtrlRight:
    case kbCtrlF:
      MoveTo(WordRight(curPtr_), extend);
      return true;
    case kbHome:
      MoveTo(line, extend);
      return true;
    case kbEnd:
      MoveTo(LineEnd(curPtr_), extend);
      return true;
    case kbUp:
    case kbCtrlE:
      if (line > 0) MoveTo(PtrAtColumn(PrevLine(curPtr_), goal_), extend, true);
      return true;
    case kbDown:
    case kbCtrlX:
      if (LineEnd(curPtr_) < BufLen()) MoveTo(PtrAtColumn(NextLine(curPtr_), goal_), extend, true);
      return true;
    case kbPgUp:
    case kbCtrlR:
    case kbPgDn:
    case kbCtrlC: {
      bool down = keyCode == kbPgDn || keyCode == kbCtrlC;
      int page = std::max(1, size.y - 1);
      int target = std::clamp(curPos_.y + (down ? page : -page), 0, limit.y - 1);
      // The view moves with the cursor, so the line keeps its place.
      delta.y = std::clamp(delta.y + target - curPos_.y, 0, std::max(0, limit.y - size.y));
      MoveTo(PtrAtColumn(LineStartOfLine(target), goal_), extend, true);
      return true;
    }
    case kbCtrlPgUp:
    case kbCtrlHome:
      MoveTo(0, extend);
      return true;
    case kbCtrlPgDn:
    case kbCtrlEnd:
      MoveTo(BufLen(), extend);
      return true;
    default:
      return false;
  }
}

void TEditor::InsertChar(char c) {
  // Overwriting needs a character to replace: at a line end or the end of the text the new one is
  // inserted, so line breaks stay. A selection is replaced as a whole by InsertText in either
  // mode.
  if (overwrite && !HasSelection() && LineEndLength(curPtr_) == 0 && curPtr_ < BufLen()) {
    // Overwriting goes on as one change, like typing.
    int at = curPtr_;
    ReplaceRange(at, at + 1, std::string_view(&c, 1), false, true);
  } else {
    InsertText(std::string_view(&c, 1), false);
  }
}

// True means that the command is one of these, not that it succeeded: the result of ClipCopy is
// dropped.
bool TEditor::Command(uint16_t command) {
  switch (command) {
    case cmCut:
      ClipCut();
      break;
    case cmCopy:
      ClipCopy();
      break;
    case cmPaste:
      ClipPaste();
      break;
    case cmUndo:
      Undo();
      break;
    case cmClear:
      DeleteSelect();
      break;
    case cmFind:
      Find();
      break;
    case cmReplace:
      Replace();
      break;
    case cmSearchAgain:
      DoSearchReplace();
      break;
    default:
      return false;
  }
  return true;
}

// Each path returns true, so the key after a prefix is used up whatever it is and never reaches
// the text.
bool TEditor::HandlePrefixed(Prefix prefix, uint16_t keyCode) {
  char letter = SequenceLetter(keyCode);
  if (prefix == Prefix::kCtrlK) {
    switch (letter) {
      case 'B':
        // A block from here: the cursor keys now select.
        anchor_ = curPtr_;
        selecting_ = true;
        Update();
        return true;
      case 'K':
        return Command(cmCopy);
      case 'Y':
        return Command(cmCut);
      case 'C':
        return Command(cmPaste);
      case 'H':
        // The flag goes first and SetCurPtr is called directly, without extending, so the block
        // collapses at the cursor.
        selecting_ = false;
        SetCurPtr(curPtr_, false);
        return true;
      default:
        return true;  // an unknown sequence is dropped
    }
  }
  switch (letter) {
    case 'F':
      return Command(cmFind);
    case 'A':
      return Command(cmReplace);
    case 'R':
      // These moves pass no extend, yet MoveTo still extends them while a Ctrl-K B block is open.
      return HandleMove(kbCtrlPgUp, false);
    case 'C':
      return HandleMove(kbCtrlPgDn, false);
    case 'S':
      return HandleMove(kbHome, false);
    case 'D':
      return HandleMove(kbEnd, false);
    case 'Y':
      // Stops before the line break, so the line stays, unlike Ctrl-Y, which takes the break too.
      DeleteRange(curPtr_, LineEnd(curPtr_));
      return true;
    case 'H':
      DeleteRange(LineStart(curPtr_), curPtr_);
      return true;
    default:
      return true;
  }
}

bool TEditor::HandleKey(uint16_t keyCode, bool shift) {
  // A pending prefix comes before the moves, or Ctrl-Q Ctrl-S would go one character left instead
  // of to the line start. It is cleared first, so a sequence is two keys long.
  if (prefix_ != Prefix::kNone) {
    Prefix p = prefix_;
    prefix_ = Prefix::kNone;
    // The letter of a sequence may come shifted: it selects nothing.
    return HandlePrefixed(p, keyCode);
  }
  if (HandleMove(keyCode, shift)) return true;
  switch (keyCode) {
    case kbCtrlK:
      prefix_ = Prefix::kCtrlK;
      return true;
    case kbCtrlQ:
      prefix_ = Prefix::kCtrlQ;
      return true;
    case kbCtrlL:
      return Command(cmSearchAgain);
    case kbCtrlU:
      return Command(cmUndo);
    case kbCtrlIns:
      return Command(cmCopy);
    case kbShiftDel:
      return Command(cmCut);
    case kbShiftIns:
      return Command(cmPaste);
    case kbCtrlDel:
      return Command(cmClear);
    case kbIns:
    case kbCtrlV:
      overwrite = !overwrite;
      Update();
      return true;
    case kbEnter:
    case kbCtrlM:
      // Goes past InsertChar, so Enter inserts a line break in overwrite mode too.
      InsertText("\r\n", false);
      return true;
    case kbBack:
    case kbCtrlH:
      if (HasSelection())
        DeleteSelect();
      else
        DeleteRange(PrevChar(curPtr_), curPtr_);
      return true;
    case kbDel:
    case kbCtrlG:
      if (HasSelection())
        DeleteSelect();
      else
        DeleteRange(curPtr_, NextChar(curPtr_));
      return true;
    case kbCtrlBack:
      DeleteRange(WordLeft(curPtr_), curPtr_);
      return true;
    case kbCtrlT: {
      // The word to the right with the blanks after it; a line end alone.
      int end = curPtr_;
      // At a line end NextChar steps over the whole break, joining the next line to this one.
      if (LineEndLength(end) > 0 || end >= BufLen()) {
        end = NextChar(end);
      } else {
        while (end < BufLen() && text::IsWordChar(CharAt(end))) ++end;
        // Not on a word character: take one character, so that the key makes progress. In "foo
        // bar" from 0, the word runs to 3 and the blanks to 5; from 3, this step takes one blank
        // and the loop below the other.
        if (end == curPtr_) ++end;
        while (end < LineEnd(curPtr_) && (CharAt(end) == ' ' || CharAt(end) == '\t')) ++end;
      }
      DeleteRange(curPtr_, end);
      return true;
    }
    case kbCtrlY:
      DeleteRange(LineStart(curPtr_), NextLine(curPtr_));
      return true;
    case kbTab:
      // A tab is below 0x20 and would fail the character test at the end, so it is passed on here.
      InsertChar('\t');
      return true;
    default:
      break;
  }
  // Unsigned, so that characters from 0x80 up pass the test. Keys without a character have 0 here
  // and are left to the caller.
  auto c = static_cast<unsigned char>(keyCode & 0xFF);
  if (c >= 0x20 && c != 0x7F) {
    InsertChar(static_cast<char>(c));
    return true;
  }
  return false;
}

// Places the cursor at the press, then stays in its own loop and extends the selection from there
// until MouseEvent returns false.
void TEditor::HandleMouse(TEvent& event) {
  auto at = [&](TPoint global) {
    TPoint m = MakeLocal(global);
    // Beyond an edge the text scrolls towards the mouse.
    if (m.y < 0) ScrollTo(delta.x, delta.y - 1);
    if (m.y >= size.y) ScrollTo(delta.x, delta.y + 1);
    if (m.x < 0) ScrollTo(delta.x - 1, delta.y);
    if (m.x >= size.x) ScrollTo(delta.x + 1, delta.y);
    // Read after the scrolling above, so delta is the new one. With size.y 10, delta.y 5 and the
    // mouse at row 12, the view scrolls to 6 if the text is long enough, the row is held at 9 and
    // the line is 15.
    int line = std::clamp(delta.y + std::clamp(m.y, 0, size.y - 1), 0, limit.y - 1);
    return PtrAtColumn(LineStartOfLine(line), delta.x + std::clamp(m.x, 0, size.x - 1));
  };
  MoveTo(at(event.mouse.where), false);
  while (MouseEvent(event, evMouseMove | evMouseAuto)) MoveTo(at(event.mouse.where), true);
}

void TEditor::HandleEvent(TEvent& event) {
  // The base class goes first; the switch then looks at what it left in the event.
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown:
      HandleMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown:
      // A key that HandleKey refuses stays in the event, so other views can still get it.
      if (HandleKey(event.keyDown.keyCode, event.keyDown.controlKeyState & kbShift))
        ClearEvent(event);
      break;
    case evCommand:
      if (Command(event.message.command)) ClearEvent(event);
      break;
    case evBroadcast:
      // Each bar moves its own axis only: while the editor sets both, the
      // other one may not have its new value yet.
      if (event.message.command == cmScrollBarChanged && event.message.infoPtr) {
        // The test of infoPtr above also guards an editor without bars: a null infoPtr would equal
        // a null hScrollBar, which is then dereferenced.
        if (event.message.infoPtr == hScrollBar) ScrollTo(hScrollBar->value, delta.y);
        if (event.message.infoPtr == vScrollBar) ScrollTo(delta.x, vScrollBar->value);
      }
      break;
    default:
      break;
  }
}

}  // namespace fw
