// TTextApp: the viewer's application object with its menus, status line,
// commands, idle work (clock, tile and cascade), help on F1 and the filter
// that lets only presses of the left button alone through.
#pragma once

#include "framework/framework.h"
#include "text/clock_view.h"

namespace text {

class TTextApp : public fw::TApplication {
 public:
  // Start-up: heap limit, the framework, the clock, the commands, the
  // clipboard, the command line's files, then the about box.
  void Init() override;

  void GetEvent(fw::TEvent& event) override;
  fw::TPalette GetPalette() const override;
  void HandleEvent(fw::TEvent& event) override;
  void Idle() override;
  fw::TMenuBar* InitMenuBar(fw::TRect r) override;
  fw::TStatusLine* InitStatusLine(fw::TRect r) override;
  void OutOfMemory() override;

  TClockView* Clock = nullptr;

 private:
  void OpenCommandLine();
  void ShowHelp(fw::TEvent& event);
};

}  // namespace text
