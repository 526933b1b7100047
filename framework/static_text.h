// Texts in dialogs: static text (wrapped at word boundaries; "\n" breaks a
// line, "\x03" at a line's start centres it) and labels, which show a text
// with a hot letter and, when linked, focus their control on a click or the
// hot letter and light up while it has the focus.
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

namespace fw {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view aText);
  void Draw() override;
  TPalette GetPalette() const override;
  std::string text;
};

class TLabel : public TStaticText {
 public:
  TLabel(const TRect& bounds, std::string_view aText, TView* aLink);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  TView* link;
  bool light = false;
};

}  // namespace fw
