#include "bootset/report.h"

#include <string>

#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/messages.h"

namespace bootset {

using namespace pc::literals;

namespace {
constexpr int kFatalExitCode = 1;
// The message table holds the DOS and I/O errors at 200 + their code.
constexpr int kErrorMessageBase = 200;

// Why a write failed, in the words of the message table; a short write is
// a full disk, which the table's "write error" would not say.
std::string Reason(pc::dos::Error error) {
  if (error == pc::dos::Error::kDiskWriteError)
    return "Datenträger ist voll. (Disk full)"_cp437.str();
  return screenlib::MessageText(kErrorMessageBase + pc::dos::Code(error));
}
}  // namespace

void WriteStartLine() { pc::crt::WriteLine("Überprüfe die Ini Datei. Bitte Warten........"_cp437); }

void WriteCompletionLines() {
  pc::crt::WriteLine("Überprüfung abgeschlossen. Sie können nun das Programm mit"_cp437);
  pc::crt::WriteLine("<Menu.exe> im Menuverzeichniss oder mit <Menu> überall starten"_cp437);
}

void WriteSearchPathHint() {
  pc::crt::WriteLine(
      "Keine PATH Zeile in c:\\autoexec.bat: bitte C:\\ in den Suchpfad aufnehmen"_cp437);
}

void FatalEnd() {
  pc::crt::WriteLine("Fataler Fehler"_cp437);
  pc::crt::WriteLine("Programmausführung eingestellt"_cp437);
  pc::rt::Halt(kFatalExitCode);
}

void WriteFailedEnd(std::string_view path, pc::dos::Error error, bool nothing_changed) {
  pc::crt::WriteLine("Fehler beim Schreiben von " + std::string(path));
  pc::crt::WriteLine(Reason(error));
  pc::crt::WriteLine(nothing_changed
                         ? "Keine Datei wurde verändert. Programmausführung eingestellt"_cp437.str()
                         : "Programmausführung eingestellt"_cp437.str());
  pc::rt::Halt(pc::dos::Code(error));
}

}  // namespace bootset
