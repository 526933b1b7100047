/*
 * Draws a push button and turns clicks, keys and broadcasts into Press. Press then hands the
 * command on, as a queued event or as a broadcast through the owner. amDefault says whether the
 * button answers cmDefault; the role passes between buttons by grab and release broadcasts, sent
 * as focus comes and goes. State bits and amDefault together choose the colors, so the handlers
 * redraw after changing them.
 */
#include "framework/button.h"

#include "framework/group.h"

namespace fw {

namespace {
// Normal, default, selected, disabled text; normal, default, selected
// shortcut; shadow (dialog entries 10-15).
constexpr char kPalette[] = "\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F";
}  // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, uint16_t aCommand, uint8_t aFlags)
    : TView(bounds),
      title(aTitle),
      command(aCommand),
      flags(aFlags),
      amDefault(aFlags & bfDefault) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  // Default changes and command enabling arrive as broadcasts, so the button must let them in.
  eventMask |= evBroadcast;
  if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

TPalette TButton::GetPalette() const { return {kPalette, 8}; }

void TButton::Draw() { DrawState(false); }

// Each GetColor argument names two palette entries, text in the low byte and shortcut in the high
// one: 0x0703 is entry 3 with shortcut entry 7. Disabled is tested first and so overrides
// selection and default.
void TButton::DrawState(bool down) {
  uint16_t colors;
  if (state & sfDisabled)
    colors = GetColor(0x0404);
  else if ((state & sfActive) && (state & sfSelected))
    colors = GetColor(0x0703);
  else if ((state & sfActive) && amDefault)
    colors = GetColor(0x0602);
  else
    colors = GetColor(0x0501);
  uint8_t face = static_cast<uint8_t>(colors);
  uint8_t shadow = MapColor(8);
  bool shadows = shadowSize.x > 0;
  int w = size.x;
  int title_row = (size.y - 2) / 2;
  int len = CStrLen(title);
  TDrawBuffer b;
  for (int y = 0; y < size.y - 1; ++y) {
    b.MoveChar(0, ' ', face, w);
    int left = 0;
    if (down) {
      // Pressed: the face moves into its shadow.
      b.PutAttribute(0, shadow);
      left = 1;
    } else {
      b.MoveChar(w - 1, shadows ? (y == 0 ? '\xDC' : '\xDB') : ' ', shadow, 1);
    }
    if (y == title_row) {
      // The last column belongs to the shadow, so a 4-letter title in width 10 starts at (9 - 4) /
      // 2 = 2, or at 3 when pressed.
      int x = (flags & bfLeftJust) ? left + 1 : left + std::max(0, (w - 1 - len) / 2);
      b.MoveCStr(x, title, colors);
      if (!shadows && (state & sfSelected)) {
        b.PutChar(left, '\x10');
        b.PutChar(left + w - 2, '\x11');
      }
    }
    WriteLine(0, y, w, 1, b);
  }
  b.MoveChar(0, ' ', shadow, 1);
  b.MoveChar(1, down || !shadows ? ' ' : '\xDF', shadow, w - 1);
  WriteLine(0, size.y - 1, w, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (state & sfDisabled) break;
      TRect face(0, 0, size.x - 1, size.y - 1);
      bool down = false;
      // The face is redrawn only when the pointer crosses its edge; a release outside leaves down
      // false and presses nothing.
      do {
        bool inside = face.Contains(MakeLocal(event.mouse.where));
        if (inside != down) DrawState(down = inside);
      } while (MouseEvent(event, evMouseMove));
      if (down) {
        DrawState(false);
        Press();
      }
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      char c = HotKey(title);
      uint8_t ch = event.keyDown.charCode();
      // Alt with the letter works in any phase, the bare letter only in post-processing, once the
      // focused view has had its chance at the key.
      bool hot =
          c != 0 &&
          (event.keyDown.keyCode == GetAltCode(c) ||
           (owner && owner->phase == Phase::kPostProcess && UpCase(static_cast<char>(ch)) == c));
      if (hot || ((state & sfFocused) && ch == ' ')) {
        // A disabled button still swallows its key.
        if (!(state & sfDisabled)) Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // The bfDefault button gives up the role while another button has focus and takes it
          // back on release.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          bool disabled = !CommandEnabled(command);
          if (disabled != static_cast<bool>(state & sfDisabled)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::Press() {
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = this;
    PutEvent(e);
  }
}

}  // namespace fw
