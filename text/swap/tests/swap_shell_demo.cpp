// swap-shell-demo: a framework application with one window that runs its
// command tail through ShellCommand on F2, for the end-to-end tests.
#include <string>

#include "framework/framework.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"
#include "text/swap/shell_command.h"

namespace {

using namespace fw;

constexpr uint16_t cmShell = 1000;

class TShellApp : public TApplication {
 public:
  TStatusLine* InitStatusLine(TRect r) override {
    // Keeps only the bottom row of the area handed in.
    r.a.y = r.b.y - 1;
    return new TStatusLine(
        r, {{0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~F2~ Shell", kbF2, cmShell}}}});
  }

  void HandleEvent(TEvent& event) override {
    TApplication::HandleEvent(event);
    // The base class goes first; an event it has used up no longer carries cmShell and ends here.
    if (event.what != evCommand || event.message.command != cmShell) return;
    std::string command = pc::dos::CommandTail();
    // Drops the blanks before the command. For a blank tail the search gives npos and erase
    // empties the string.
    command.erase(0, command.find_first_not_of(' '));
    text::ShellCommand(*this, command);
    // Marks the command as handled, so that nothing after this takes it up again.
    ClearEvent(event);
  }
};

int Body() {
  TShellApp app;
  app.Init();
  if (TView* w = app.ValidView(new TWindow(TRect(5, 3, 45, 12), "Viewer", 1))) Desktop->Insert(w);
  app.Run();
  app.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
