/*
 * Gives a window the behaviour and colours of a dialog. HandleEvent lets TWindow act first, then
 * turns a remaining Esc into a cmCancel command and Enter into a cmDefault broadcast. Both are
 * posted with PutEvent, so they come back as events of their own. A resulting cmOK, cmCancel,
 * cmYes or cmNo ends the dialog if it is modal.
 */
#include "framework/dialog.h"

namespace fw {

namespace {
// Application entries 32-63, 64-95 and 96-127.
template <char First>
struct DialogPalette {
  char data[32];
  constexpr DialogPalette() : data() {
    // First = 32 yields 32 to 63; the highest value, 127 for First = 96, still fits a signed char.
    for (int i = 0; i < 32; ++i) data[i] = static_cast<char>(First + i);
  }
};
constexpr DialogPalette<32> kGray;
constexpr DialogPalette<64> kBlue;
constexpr DialogPalette<96> kCyan;
}  // namespace

TDialog::TDialog(const TRect& bounds, std::string_view aTitle)
    : TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
}

TPalette TDialog::GetPalette() const {
  switch (palette) {
    case dpBlueDialog:
      return {kBlue.data, 32};
    case dpCyanDialog:
      return {kCyan.data, 32};
    default:
      return {kGray.data, 32};
  }
}

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        TEvent c;
        c.what = evCommand;
        c.message.command = cmCancel;
        PutEvent(c);
        ClearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        TEvent c;
        c.what = evBroadcast;
        c.message.command = cmDefault;
        PutEvent(c);
        ClearEvent(event);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // A dialog that isn't modal leaves the command uncleared.
          if (state & sfModal) {
            EndModal(event.message.command);
            ClearEvent(event);
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Cancel skips the checks of the subviews, so invalid input can't keep the user from leaving.
bool TDialog::Valid(uint16_t command) { return command == cmCancel || TGroup::Valid(command); }

}  // namespace fw
