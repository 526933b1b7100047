// A one-line text field: editing keys, selection (Shift + cursor keys, the
// mouse), horizontal scrolling with arrows at the ends, a maximum length.
// Its data is a length byte and `maxLen` characters (DataSize maxLen + 1).
#pragma once

#include <string>

#include "framework/view.h"

namespace fw {

class TInputLine : public TView {
 public:
  TInputLine(const TRect& bounds, int aMaxLen);

  std::string data;
  int maxLen;
  int curPos = 0, firstPos = 0, selStart = 0, selEnd = 0;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  TPalette GetPalette() const override;
  uint16_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void SelectAll(bool enable);
  void SetText(std::string_view text);

 private:
  bool CanScroll(int delta) const;
  void DeleteSelection();
  void MakeVisible();
  int anchor_ = 0;
};

}  // namespace fw
