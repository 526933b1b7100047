/*
 * Takes over the text screen when a program starts and hands it back when it ends. Init records
 * the cursor, picks the adapter and saves the screen before it checks processor and mouse, since
 * both checks may write on the screen. SavedX and SavedY carry the cursor position from Init to
 * Done. Done needs the snapshot name that Init was given, because restoring looks for that file
 * and then deletes it.
 */
#include <array>

#include "pc/bios/mouse.h"
#include "pc/bios/processor.h"
#include "pc/bios/video.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "screenlib/screen.h"
#include "screenlib/snapshot.h"

namespace screenlib {

namespace {

template <pc::cp437::Utf8Literal S>
inline constexpr auto kText = pc::cp437::Convert<S>();

constexpr int kExitProcessorRefused = 12;
constexpr int kExitMouseMissing = 1;
constexpr std::string_view kDosScreen = "dosscrn";

// The requirement lines for classes 6 to 9.
constexpr std::array<std::string_view, 4> kNeedLines = {
    kText<"Dieses Programm benötigt mindestens einen 80286">,
    kText<"Dieses Programm benötigt mindestens einen 80386">,
    kText<"Dieses Programm benötigt mindestens einen i486">,
    kText<"Dieses Programm benötigt mindestens einen PENTIUM PROCESSOR">,
};

}  // namespace

AdapterInfo AdapterFor(uint8_t display_code) {
  switch (display_code) {
    case 0x00:
      return {"Unbekannte Karte", false};
    case 0x01:
      return {"MDA", false};
    // False here selects the library's monochrome scheme; the text page of a CGA is still the one
    // at B800h.
    case 0x02:
      return {"CGA", false};
    case 0x04:
    case 0x05:
      return {"EGA", true};
    case 0x06:
      return {"PGA", true};
    case 0x07:
      return {"VGA Monochrom", false};
    case 0x08:
      return {"VGA", true};
    case 0x0A:
      return {"MCGA Digital", true};
    case 0x0B:
      return {"MCGA Monochrom", false};
    case 0x0C:
      return {"MCGA", true};
    default:
      return {"Unbekannter Hersteller", false};
  }
}

void DetectAdapter() {
  const AdapterInfo info = AdapterFor(pc::bios::DisplayCombination());
  AdapterName = info.name;
  ColourDisplay = info.colour;
}

uint8_t CpuType() {
  // Measured while CpuCache still holds kCpuNotMeasured; later calls return the cached class.
  if (CpuCache == kCpuNotMeasured) CpuCache = pc::bios::ProcessorClass();
  return CpuCache;
}

void CheckCpu(int cpu_needed) {
  // The low byte alone counts: 262 becomes 6, and -1 becomes 255 and is then cut to 9.
  int need = static_cast<uint8_t>(cpu_needed);
  if (need > 9) need = 9;
  // Needs below 6 become 5, which the condition below lets pass without a question.
  if (need < 6) need = 5;
  if (CpuType() < need && need >= 6) {
    pc::crt::WriteLine(kNeedLines[static_cast<std::size_t>(need - 6)]);
    pc::crt::WriteLine();
    pc::crt::Write("Weiter fahren ? (J/N) ");
    const char answer = pc::crt::ReadChar();
    // Any other key goes on with the lower processor class.
    if (answer == 'n' || answer == 'N') {
      pc::crt::WriteLine();
      pc::crt::WriteLine("VPERROR 12  Inkompatibler Prozessor. Programm angehalten");
      pc::rt::Halt(kExitProcessorRefused);
    }
  }
  CpuClass = CpuType();
}

void HideMouse() { pc::bios::MouseHide(); }

void TScreen::InitMouse() {
  if (pc::bios::MouseReset() != 0) {
    pc::bios::MouseShow();
    return;
  }
  // Mode 1 ends the program from within Init, so the screen is handed back here before Halt.
  if (MouseMode == 1) {
    ShowMessage(6);
    SetColors(7, 0);
    pc::crt::ClrScr();
    RestoreVideo(true, true);
    ScreenSnapshot(kDosScreen, false);
    MoveTo(SavedX, SavedY);
    pc::rt::Halt(kExitMouseMissing);
  }
  if (MouseMode == 2) ShowMessage(101);
  pc::bios::MouseShow();
}

void TScreen::Init(int cpu_needed, bool use_mouse, std::string_view snapshot_name) {
  SavedX = static_cast<uint8_t>(pc::crt::WhereX());
  SavedY = static_cast<uint8_t>(pc::crt::WhereY());
  DetectAdapter();
  ScreenSnapshot(snapshot_name, true);
  CheckCpu(cpu_needed);
  if (use_mouse) InitMouse();
  ShowCursor(false);
}

void TScreen::Done(std::string_view snapshot_name) {
  SetColors(7, 0);
  MoveTo(1, 1);
  HideMouse();
  ScreenSnapshot(snapshot_name, false);
  RestoreVideo(true, true);
  MoveTo(SavedX, SavedY);
}

}  // namespace screenlib
