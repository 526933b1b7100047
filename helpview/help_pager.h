// THelpPager: loads a help file, shows it page by page in the "Hilfe"
// window, and hands the caller's screen back at the end.
#pragma once

#include <cstdint>
#include <string_view>

#include "helpview/help_lines.h"
#include "screenlib/screen.h"

namespace helpview {

class THelpPager {
 public:
  explicit THelpPager(screenlib::TScreen& screen) : screen_(screen) {}

  // Set when the help file could not be opened; the pager then does nothing.
  bool Failed = false;

  // Saves the screen, loads `name` + ".hlf" and shows its first page.
  void Init(std::string_view name);
  // The line indicator and the twelve entries from `top` on.
  void ShowPage(int16_t top);
  // The key loop, until Esc.
  void Run();
  // Brings back the screen that was there at the start.
  void Done();

 private:
  void DrawReadingWindow(std::string_view name);
  void DrawHelpWindow();
  void DrawLineIndicator(int16_t top);

  screenlib::TScreen& screen_;
  HelpText text_;
  int16_t TopLine = 1;
  // Foreground of the page lines, changed only by colour markers; it carries
  // over from line to line and from page to page.
  uint16_t LineColour = 0;
};

}  // namespace helpview
