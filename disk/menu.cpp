// menu.exe: a small stand-in for the product's menu program. It starts the
// tools that lie beside it the way the real menu does: HELPVIEW with the
// help file's name, the savers with their launch code and the row count,
// FONT33 with its launch code, TEXT with the manual. It leaves the screen
// as the DOS prompt expects it: cleared, the cursor shown, the mouse
// pointer hidden.
#include <string>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/bios/video.h"
#include "pc/dos/env.h"
#include "pc/dos/exec.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"

namespace {

using namespace pc::literals;

struct Item {
  char key;
  std::string label;
  std::string program;
  bool with_rows;  // the savers also get the row count
  std::string code;
  bool in_own_directory = false;  // the code is a file beside the menu
};

std::vector<Item> Items() {
  return {
      {'1', "Hilfe zum Menü"_cp437.str(), "HELPVIEW.EXE", false, "HILFE"},
      {'2', "Bildschirmschoner mit Sprüchen"_cp437.str(), "SAYSAVER.EXE", true, SAVER_LAUNCH_CODE},
      {'3', "Bildschirmschoner mit Uhr", "CLOCKSAVER.EXE", true, SAVER_LAUNCH_CODE},
      {'4', "33 Zeilen einschalten", "FONT33.EXE", false, FONT33_LAUNCH_CODE},
      {'5', "Handbuch lesen", "TEXT.EXE", false, "HANDBUCH.TXT", true},
  };
}

// The directory this program lies in, ending in "\".
std::string OwnDirectory() {
  const std::string& path = pc::dos::ProgramPath();
  return path.substr(0, path.find_last_of('\\') + 1);
}

void Draw(const std::vector<Item>& items) {
  pc::crt::SetTextAttr(0x1F);
  pc::crt::ClrScr();
  pc::crt::GotoXY(30, 3);
  pc::crt::Write("V E L K - M e n ü"_cp437);
  int row = 7;
  for (const Item& item : items) {
    pc::crt::GotoXY(25, row);
    pc::crt::Write(std::string(1, item.key) + "  " + item.label);
    row += 2;
  }
  pc::crt::GotoXY(25, row + 1);
  pc::crt::Write("ESC  Ende");
  pc::crt::GotoXY(25, 22);
  pc::crt::Write("Bitte wählen Sie: "_cp437);
}

int Body() {
  const std::vector<Item> items = Items();
  const std::string dir = OwnDirectory();
  for (;;) {
    Draw(items);
    const uint16_t key = pc::bios::ReadKey();
    if (key >> 8 == 0x01) break;
    for (const Item& item : items) {
      if (static_cast<char>(key & 0xFF) != item.key) continue;
      std::string tail = item.in_own_directory ? dir + item.code : item.code;
      if (item.with_rows) tail += ' ' + std::to_string(pc::bios::Rows());
      // A tool that cannot start says so until a key, not by a flicker.
      if (pc::dos::Error e = pc::dos::Exec(dir + item.program, tail); e != pc::dos::Error::kNone) {
        pc::crt::GotoXY(25, 24);
        pc::crt::Write("Fehler " + std::to_string(pc::dos::Code(e)) + " beim Start von " +
                       item.program);
        pc::bios::ReadKey();
        continue;
      }
      // A saver leaves the key that ended it; it is no choice here. Keys
      // typed during the other tools stay for the menu.
      if (item.with_rows)
        while (pc::bios::PeekKey()) pc::bios::ReadKey();
    }
  }
  pc::crt::SetTextAttr(0x07);
  pc::crt::ClrScr();
  // A tool may have hidden the cursor or shown the pointer.
  pc::bios::SetCursorShape(6, 7);
  if (pc::bios::MousePointerShown()) pc::bios::MouseHide();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
