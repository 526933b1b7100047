// framework-help-demo FILE.HLF [CONTEXT]: F1 opens the help window on the
// help file with the help context (decimal, 0 without), as an application
// shows its context help; Alt-X ends.
#include <cstdlib>

#include "framework/framework.h"
#include "framework/help/help.h"
#include "pc/dos/env.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/runtime.h"

namespace {

using namespace fw;
using namespace pc::literals;

// The status line turns F1 into a cmHelp command, and GetEvent answers that command by opening the
// help window before the event reaches any view.
class THelpDemoApp : public TApplication {
 public:
  TStatusLine* InitStatusLine(TRect r) override {
    // Only the last row of the area stays, so rows 0 to 25 become row 24 alone.
    r.a.y = r.b.y - 1;
    return new TStatusLine(
        r, {{0, 0xFFFF, {{"~Alt-X~ Exit", kbAltX, cmQuit}, {"~F1~ Hilfe", kbF1, cmHelp}}}});
  }

  TPalette GetPalette() const override { return HelpApplicationPalette(AppPalette); }

  void GetEvent(TEvent& event) override {
    TApplication::GetEvent(event);
    // While a help window is open, a further cmHelp passes through unchanged instead of opening a
    // second one.
    if (event.what != evCommand || event.message.command != cmHelp || helpInUse_) return;
    helpInUse_ = true;
    auto* file = new THelpFile(new TDosStream(pc::dos::ParamStr(1), stOpenRead));
    if (file->stream->status != stOk) {
      MessageBox("Hilfedatei fehlt oder ist beschädigt."_cp437.str(), mfError | mfOKButton);
      // No window has taken the file on this path, so it is deleted here, which closes its stream
      // too.
      delete file;
    } else {
      // atoi gives 0 for text that is not a number, and the cast keeps the low 16 bits: 65537
      // becomes 1.
      auto context = static_cast<uint16_t>(std::atoi(pc::dos::ParamStr(2).c_str()));
      if (TView* w = ValidView(new THelpWindow(file, context))) {
        Desktop->ExecView(w);
        Destroy(w);
      }
      ClearEvent(event);
    }
    helpInUse_ = false;
  }

 private:
  bool helpInUse_ = false;
};

int Body() {
  THelpDemoApp app;
  app.Init();
  app.Run();
  app.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
