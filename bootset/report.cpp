#include "bootset/report.h"

#include "pc/cp437.h"
#include "pc/crt.h"
#include "pc/runtime.h"

namespace bootset {

using namespace pc::literals;

namespace {
constexpr int kFatalExitCode = 1;
}  // namespace

void WriteStartLine() { pc::crt::WriteLine("Überprüfe die Ini Datei. Bitte Warten........"_cp437); }

void WriteCompletionLines() {
  pc::crt::WriteLine("Überprüfung abgeschlossen. Sie können nun das Programm mit"_cp437);
  pc::crt::WriteLine("<Menu.exe> im Menuverzeichniss oder mit <Menu> überall starten"_cp437);
}

void FatalEnd() {
  pc::crt::WriteLine("Fataler Fehler"_cp437);
  pc::crt::WriteLine("Programmausführung eingestellt"_cp437);
  pc::rt::Halt(kFatalExitCode);
}

}  // namespace bootset
