/*
 * Builds a dialog from a text and option bits, runs it on the desktop and returns its result.
 * MessageBox only picks a centred area and leaves the rest to MessageBoxRect, while FormatStr is
 * an independent helper that puts arguments into a text.
 */
#include "framework/message_box.h"

#include <array>
#include <vector>

#include "framework/button.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/program.h"
#include "framework/static_text.h"

namespace fw {

namespace {
constexpr std::array<std::string_view, 4> kTitles = {"Warnung", "Error", "Information", "Confirm"};
struct ButtonKind {
  uint16_t flag;
  std::string_view text;
  uint16_t command;
};
// The order here is the order on screen from left to right, and the first button present becomes
// the default.
constexpr std::array<ButtonKind, 4> kButtons = {{{mfYesButton, "~J~a", cmYes},
                                                 {mfNoButton, "~N~ein", cmNo},
                                                 {mfOKButton, "O~K~", cmOK},
                                                 {mfCancelButton, "Abbruch", cmCancel}}};
constexpr int kButtonWidth = 11;
constexpr int kButtonGap = 2;
}  // namespace

uint16_t MessageBox(std::string_view text, uint16_t options) {
  TRect r(0, 0, 40, 9);
  if (Desktop) r.Move((Desktop->size.x - 40) / 2, (Desktop->size.y - 9) / 2);
  return MessageBoxRect(r, text, options);
}

uint16_t MessageBoxRect(const TRect& r, std::string_view text, uint16_t options) {
  auto* d = new TDialog(r, kTitles[options & 3]);
  d->Insert(new TStaticText(TRect(3, 2, d->size.x - 2, d->size.y - 3), text));
  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& b : kButtons)
    if (options & b.flag) chosen.push_back(&b);
  int n = static_cast<int>(chosen.size());
  // Two buttons take 2 * 11 + 2 = 24 columns, so in a dialog 40 wide they start at 8 and 21.
  int width = n * kButtonWidth + (n > 0 ? (n - 1) * kButtonGap : 0);
  int x = (d->size.x - width) / 2;
  int y = d->size.y - 3;
  for (int i = 0; i < n; ++i) {
    d->Insert(
        new TButton(TRect(x, y, x + kButtonWidth, y + 2), chosen[static_cast<std::size_t>(i)]->text,
                    chosen[static_cast<std::size_t>(i)]->command, i == 0 ? bfDefault : bfNormal));
    x += kButtonWidth + kButtonGap;
  }
  d->SelectNext(Direction::kForward);
  // Without a desktop nothing is shown and the answer is cmCancel.
  uint16_t result = Desktop ? Desktop->ExecView(d) : cmCancel;
  Destroy(d);
  return result;
}

// The letters s, d and c are treated alike, since the arguments are already text. A missing
// argument leaves nothing, spare ones are ignored, and a % before anything else is copied: "%s:
// %d%" with A and 5 gives "A: 5%".
std::string FormatStr(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  auto arg = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() &&
        (format[i + 1] == 's' || format[i + 1] == 'd' || format[i + 1] == 'c')) {
      if (arg != args.end()) out += *arg++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace fw
