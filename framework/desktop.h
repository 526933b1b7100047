// The desktop: the patterned background and the windows in front of it,
// with tiling, cascading and next/previous window.
#pragma once

#include "framework/group.h"

namespace fw {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char aPattern);
  void Draw() override;
  TPalette GetPalette() const override;
  char pattern;
};

class TDesktop : public TGroup {
 public:
  explicit TDesktop(const TRect& bounds);

  TBackground* background = nullptr;
  static inline char defaultBackground = '\xB0';

  // Arranges the visible tileable windows over `r`.
  void Cascade(const TRect& r);
  void Tile(const TRect& r);
  virtual void TileError();
  void HandleEvent(TEvent& event) override;

 private:
  std::vector<TView*> Tileable() const;
};

}  // namespace fw
