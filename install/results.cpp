// The two result windows; both wait for a line ended by Enter.
#include <string>

#include "install/config.h"
#include "install/installer.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"

namespace install {

using namespace pc::literals;

// The texts go through WriteAt at fixed screen positions inside the window, so a longer line has
// to end before column 65.
void TInstaller::ShowSuccess() {
  DrawWindow(15, 10, 65, 20, 3, 11, 3, "Programm erfolgreich installiert");
  SetColors(0, 11);
  WriteAt(20, 12, "Das Programm wurde erfolgreich installiert.");
  WriteAt(20, 14, "Bitte gehen Sie ins Verzeichnis:");
  WriteAt(20, 15, TargetDir);
  WriteAt(20, 16, "Und geben Sie <" + std::string(ProgramName) + ".exe> ein.");
  WriteAt(20, 18, "Viel Vergnügen mit dem Programm. ENTER"_cp437);
  pc::crt::ReadLine();
}

void TInstaller::ShowFailure() {
  DrawWindow(10, 15, 70, 19, 3, 11, 3, "Programm nicht erfolgreich installiert");
  SetColors(0, 11);
  // The full-disk test waits for exactly this line before it presses Enter, so a changed wording
  // makes that test time out.
  WriteAt(15, 17, "Das Programm wurde nich erfolgreich installiert.");
  pc::crt::ReadLine();
}

}  // namespace install
