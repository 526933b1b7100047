#include "framework/program.h"

#include "framework/critical_error.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/event_source.h"
#include "framework/menu.h"
#include "framework/screen.h"
#include "framework/status_line.h"
#include "framework/view_screen.h"
#include "pc/machine/process.h"
#include "pc/runtime/runtime.h"

namespace fw {

namespace {
// What the program holds of the machine: the critical-error handler, the
// keyboard and mouse, the screen (start mode, cleared). Each part is let
// go once, so this serves Done and a halt alike.
void ReleaseMachine() {
  if (!pc::Process::Started()) return;
  DoneSysError();
  events::Done();
  screen::Done();
  SetScreenView(nullptr);
}
}  // namespace

TProgram::TProgram() : TGroup(TRect(0, 0, screen::kColumns, 25)) { Application = this; }

// No virtual calls here: the subviews go with the group.
TProgram::~TProgram() {
  if (initialized_) ReleaseMachine();
  if (Application != this) return;
  Application = nullptr;
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
}

void TProgram::InitScreen() {
  AppPalette = screen::DetectDisplay() == screen::kMonochrome ? apMonochrome : apColor;
  shadowSize = AppPalette == apMonochrome ? TPoint{0, 0} : TPoint{2, 1};
}

void TProgram::Init() {
  // A halt or a run-time error inside the program ends it with the screen
  // given back, as Done would.
  pc::rt::AddExitProc(ReleaseMachine);
  screen::Init();
  InitScreen();
  SetBounds(TRect(0, 0, screen::kColumns, screen::Rows()));
  events::Init();
  SetScreenView(this);
  SetTopView(nullptr);
  state = sfVisible | sfSelected | sfFocused | sfActive | sfModal;
  // All commands, but those of windows until a window is selected.
  SetCommands(TCommandSet());
  DisableCommands({cmZoom, cmClose, cmResize, cmNext, cmPrev});
  TRect r = GetExtent();
  if ((Desktop = InitDesktop(r))) Insert(Desktop);
  if ((StatusLine = InitStatusLine(r))) Insert(StatusLine);
  if ((MenuBar = InitMenuBar(r))) Insert(MenuBar);
  initialized_ = true;
  DrawView();
}

void TProgram::Done() {
  if (!initialized_) return;
  initialized_ = false;
  while (!Subviews().empty()) Destroy(Subviews().back());
  Desktop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
  ReleaseMachine();
}

void TProgram::Run() { Execute(); }

TDesktop* TProgram::InitDesktop(TRect r) {
  ++r.a.y;
  --r.b.y;
  return new TDesktop(r);
}

TStatusLine* TProgram::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, {{0,
                              0xFFFF,
                              {{"~Alt-X~ Exit", kbAltX, cmQuit},
                               {"", kbF10, cmMenu},
                               {"", kbAltF3, cmClose},
                               {"", kbF5, cmZoom},
                               {"", kbCtrlF5, cmResize},
                               {"", kbF6, cmNext}}}});
}

TMenuBar* TProgram::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, {});
}

void TProgram::GetEvent(TEvent& event) {
  if (pending_.what != evNothing) {
    event = pending_;
    pending_.what = evNothing;
  } else if (!events::GetMouseEvent(event) && !events::GetKeyEvent(event)) {
    event.what = evNothing;
    // The idle work first, so that what the screen shows next already has
    // the commands the idle pass enabled.
    Idle();
    UpdateScreenCursor();
    screen::Flush();
    // Only now, with the screen drawn, may the keyboard idle.
    events::WaitForEvent();
  }
  if (StatusLine && (event.what == evKeyDown ||
                     (event.what == evMouseDown && StatusLine->ContainsMouse(event) &&
                      FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == StatusLine)))
    StatusLine->HandleEvent(event);
}

void TProgram::PutEvent(const TEvent& event) { pending_ = event; }

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char c = GetAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9' &&
        Message(Desktop, evBroadcast, cmSelectWindowNum,
                reinterpret_cast<void*>(static_cast<intptr_t>(c - '0'))))
      ClearEvent(event);
  }
  TGroup::HandleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::EventError(TEvent&) {}

void TProgram::Idle() {
  if (StatusLine) StatusLine->Update();
  if (commandSetChanged) {
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
}

TPalette TProgram::GetPalette() const { return ApplicationPalette(AppPalette); }

uint16_t TProgram::GetHelpCtx() {
  if (MenuBar && MenuBar->Active()) return MenuBar->GetHelpCtx();
  return TGroup::GetHelpCtx();
}

void TProgram::OutOfMemory() {}

TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (heap::LowMemory()) {
    Destroy(p);
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    Destroy(p);
    return nullptr;
  }
  return p;
}

uint16_t TProgram::ExecuteDialog(TDialog* d, void* data) {
  TView* p = ValidView(d);
  if (!p || !Desktop) return cmCancel;
  if (data) p->SetData(data);
  uint16_t result = Desktop->ExecView(p);
  if (result != cmCancel && data) p->GetData(data);
  Destroy(p);
  return result;
}

void TProgram::Redraw() { DrawView(); }

// ---- TApplication

void TApplication::Init() {
  TProgram::Init();
  InitSysError();
}

void TApplication::Suspend() {
  DoneSysError();
  events::Done();
  screen::Done();
}

void TApplication::Resume() {
  screen::Resume();
  events::Init();
  InitSysError();
  // Drawn on the rows there are now, as at the start: the views follow by
  // their grow modes.
  if (size.y != screen::Rows())
    ChangeBounds(TRect(0, 0, screen::kColumns, screen::Rows()));
  else
    Redraw();
}

TRect TApplication::GetTileRect() { return Desktop ? Desktop->GetExtent() : TRect(); }

void TApplication::Tile() {
  if (Desktop) Desktop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (Desktop) Desktop->Cascade(GetTileRect());
}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

}  // namespace fw
