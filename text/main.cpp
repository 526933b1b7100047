// TEXT: "Lese Version 1.0", the viewer for text files such as manuals.
#include "pc/runtime/runtime.h"
#include "text/text_app.h"

namespace {

int Body() {
  static text::TTextApp app;
  app.Init();
  app.Run();
  app.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
