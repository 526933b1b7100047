// Windows: a group with a frame, a title and a number, that can be moved,
// sized, zoomed and closed by mouse and keyboard.
#pragma once

#include <string>
#include <string_view>

#include "framework/group.h"

namespace fw {

class TFrame;
class TScrollBar;

inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;

inline constexpr int wnNoNumber = 0;

inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// Scroll bar options of StandardScrollBar.
inline constexpr uint16_t sbHorizontal = 0x0000;
inline constexpr uint16_t sbVertical = 0x0001;

inline constexpr TPoint minWinSize{16, 6};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, int number);

  uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  int number;
  int palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

  // The title to show in `maxSize` columns.
  virtual std::string GetTitle(int maxSize);
  // Closes the window when it agrees (Valid(cmClose)).
  virtual void Close();
  virtual void Zoom();
  bool Zoomed() const;
  TScrollBar* StandardScrollBar(uint16_t aOptions);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
};

}  // namespace fw
