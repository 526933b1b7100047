/*
 * Builds the menu bar and the status line, which tie captions and keys to commands. Each function
 * cuts its own copy of the rectangle down to one row, so a caller can pass the same rectangle to
 * both. The tildes enclose the highlighted letter of a caption.
 */
#include "text/menus.h"

#include "pc/machine/cp437.h"
#include "text/commands.h"

namespace text {

using namespace fw;
using namespace pc::literals;

TMenuBar* MakeMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  // The key argument makes the shortcut, while the last string is only the text shown beside the
  // item. Changing a key therefore means changing both, and the status line too where it names the
  // same key.
  return new TMenuBar(
      r,
      {SubMenu("~D~atei", hcFileMenu,
               {MenuItem("Ö~f~fnen"_cp437.str(), cmOpen, kbF3, hcOpen, "F3"),
                MenuItem("Datei D~r~ucken", cmPrintFile, kbNoKey, hcNoContext), MenuLine(),
                MenuItem("~V~erzeichnis wechseln", cmChangeDir, kbNoKey, hcChangeDir),
                MenuItem("D~O~S aufrufen", cmSwapShell, kbNoKey, hcDosShell),
                // Alt-X is the status line's; the item only shows it.
                MenuItem("~E~nde", cmQuit, kbNoKey, hcNoContext, "Alt X")}),
       SubMenu("~S~uchen", hcSearchMenu,
               {MenuItem("~S~uchen nach...", cmFind, kbF7, hcFindItem, "F7"),
                MenuItem("~W~eitersuchen", cmSearchAgain, kbF8, hcSearchAgainItem, "F8")}),
       SubMenu("~F~enster", hcWindowMenu,
               {MenuItem("~N~ebeneinander", cmTile, kbNoKey, hcTile),
                MenuItem("Ü~b~erlappend"_cp437.str(), cmCascade, kbNoKey, hcCascade),
                MenuItem("~A~lle schliessen", cmCloseAll, kbNoKey, hcCloseAll), MenuLine(),
                MenuItem("~G~rösse/Position"_cp437.str(), cmResize, kbCtrlF5, hcResize, "Ctrl+F5"),
                MenuItem("~V~ergrössern"_cp437.str(), cmZoom, kbF5, hcZoom, "F5"),
                MenuItem("Nä~c~hstes"_cp437.str(), cmNext, kbF6, hcNext, "F6"),
                MenuItem("V~o~rheriges", cmPrev, kbShiftF6, hcPrev, "Shift+F6"),
                MenuItem("~S~chliessen", cmClose, kbAltF3, hcClose, "Alt+F3")}),
       SubMenu("~I~nfo", hcNoContext,
               {MenuItem("~I~nfo über..."_cp437.str(), cmInfo, kbNoKey, hcInfoItem)})});
}

TStatusLine* MakeStatusLine(TRect r) {
  // The lower edge is exclusive: for rows 0 to 25 the line takes row 24.
  r.a.y = r.b.y - 1;
  // The range 0 to 0xFFFF covers every 16-bit help context. Entries with empty text show nothing
  // and only bind their key, so F10 and Ctrl+F5 work without taking room on the line.
  return new TStatusLine(r, {{0,
                              0xFFFF,
                              {{"~Alt-X~ Exit", kbAltX, cmQuit},
                               {"~F1~ Hilfe", kbF1, cmHelp},
                               {"~F3~ Öffnen"_cp437.str(), kbF3, cmOpen},
                               {"~F5~ Zoom", kbF5, cmZoom},
                               {"~F7~ Suchen", kbF7, cmFind},
                               {"~F8~ Weitersuchen", kbF8, cmSearchAgain},
                               {"", kbF10, cmMenu},
                               {"", kbCtrlF5, cmResize}}}});
}

}  // namespace text
