// The status line on the bottom line: items by help-context range. An item
// with a text shows it ("~Alt-X~ Exit"); every item, shown or not, turns
// its key into its command; a click of the left button on a shown item
// gives the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/view.h"

namespace fw {

struct TStatusItem {
  std::string text;  // empty: not shown, the key still works
  uint16_t keyCode = kbNoKey;
  uint16_t command = 0;
};

struct TStatusDef {
  uint16_t min = 0, max = 0xFFFF;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  // Follows the application's help context; redraws when its items change.
  void Update();

 private:
  const std::vector<TStatusItem>* ItemsFor(uint16_t context) const;
  const TStatusItem* ItemAt(int x) const;
  void DrawSelect(const TStatusItem* selected);

  std::vector<TStatusDef> defs_;
  const std::vector<TStatusItem>* items_ = nullptr;
};

}  // namespace fw
