// History lists by number, shared by all dialogs of the program: the texts
// last entered in input lines, the newest first. THistory is the small
// button beside an input line that opens its list (also Down in the line).
#pragma once

#include <string>
#include <string_view>

#include "framework/list_viewer.h"
#include "framework/window.h"

namespace fw {

class TInputLine;

// Bytes all lists together may hold; the oldest texts go first.
inline std::size_t HistorySize = 1024;

void HistoryAdd(uint8_t id, std::string_view text);
int HistoryCount(uint8_t id);
// Index 0 is the newest.
std::string HistoryStr(uint8_t id, int index);
void ClearHistory();

class THistoryViewer : public TListViewer {
 public:
  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 uint8_t aHistoryId);
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  uint8_t historyId;
};

class THistoryWindow : public TWindow {
 public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);
  TPalette GetPalette() const override;
  std::string GetSelection();
  THistoryViewer* viewer;
};

class THistory : public TView {
 public:
  THistory(const TRect& bounds, TInputLine* aLink, uint8_t aHistoryId);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  void RecordHistory(std::string_view text);

  TInputLine* link;
  uint8_t historyId;
};

}  // namespace fw
