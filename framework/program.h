// The program: the application object that owns the desktop, the menu bar
// and the status line, runs the event loop and the modal views, and
// suspends itself around a child program.
//
// Use: derive from TApplication, then Init(), Run(), Done():
//   MyApp app; app.Init(); app.Run(); app.Done();
// Init calls the virtual InitDesktop, InitStatusLine and InitMenuBar.
#pragma once

#include "framework/group.h"

namespace fw {

class TDesktop;
class TDialog;
class TMenuBar;
class TStatusLine;

class TProgram : public TGroup {
 public:
  TProgram();
  ~TProgram() override;

  virtual void Init();
  virtual void Done();
  virtual void Run();

  virtual void InitScreen();
  virtual TDesktop* InitDesktop(TRect r);
  virtual TStatusLine* InitStatusLine(TRect r);
  virtual TMenuBar* InitMenuBar(TRect r);

  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  void EventError(TEvent& event) override;
  // Work while no event is waiting: the status line follows the help
  // context, views hear of changed command sets.
  virtual void Idle();
  TPalette GetPalette() const override;
  uint16_t GetHelpCtx() override;

  // Shown when a view is refused for lack of memory.
  virtual void OutOfMemory();
  // `p`, or null when memory is low (OutOfMemory is called) or the view is
  // not valid; a refused view is deleted.
  TView* ValidView(TView* p);
  // Runs `d` on the desktop with `data` copied in and, unless cancelled,
  // back out; deletes the dialog. cmCancel when it could not be made.
  uint16_t ExecuteDialog(TDialog* d, void* data);
  // Draws everything again.
  void Redraw();

 protected:
  TEvent pending_;
  bool initialized_ = false;
};

class TApplication : public TProgram {
 public:
  void Init() override;
  void HandleEvent(TEvent& event) override;

  // Around a child program: the critical-error handler, the events and the
  // video are let go (the start mode restored, the screen cleared), then
  // taken back and everything redrawn, on as many rows as there are then.
  virtual void Suspend();
  virtual void Resume();
  void Tile();
  void Cascade();
  virtual TRect GetTileRect();
};

// The application's parts, set by Init.
inline TProgram* Application = nullptr;
inline TDesktop* Desktop = nullptr;
inline TStatusLine* StatusLine = nullptr;
inline TMenuBar* MenuBar = nullptr;

}  // namespace fw
