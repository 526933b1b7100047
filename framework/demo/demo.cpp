// framework-demo: the framework's pieces working together. A menu "Demo"
// with message boxes, new windows and an input dialog; the "Fenster" menu
// of window commands; a status line with Alt-X and F10.
#include <cstddef>
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/runtime.h"

namespace {

using namespace fw;
using namespace pc::literals;

// The demo's own commands start at 100, above the framework's highest, cmSearchAgain = 84, so the
// two sets don't collide.
constexpr uint16_t cmMessage = 100;
constexpr uint16_t cmQuestion = 101;
constexpr uint16_t cmNewWindow = 102;
constexpr uint16_t cmInput = 103;

constexpr uint8_t kNameHistory = 1;

// Lines of a demo window; the first tells where the window stands.
class TDemoList : public TListViewer {
 public:
  // One column, no horizontal bar; the list grows with the window because its right and bottom
  // edges follow the owner.
  TDemoList(const TRect& bounds, TScrollBar* v) : TListViewer(bounds, 1, nullptr, v) {
    growMode = gfGrowHiX | gfGrowHiY;
    SetRange(40);
  }
  TPalette GetPalette() const override { return {"\x06\x06\x07\x06\x06", 5}; }
  std::string GetText(int item, int maxLen) override {
    std::string s;
    // The first line needs the owner for its bounds, so a list without one shows an ordinary
    // numbered line instead. The bounds are read on each call: the first demo window gives
    // position 2,1 and size 40x12.
    if (item == 0 && owner) {
      TRect b = owner->GetBounds();
      s = "Lage " + std::to_string(b.a.x) + "," + std::to_string(b.a.y) + " " +
          "Grösse "_cp437.str() + std::to_string(b.b.x - b.a.x) + "x" +
          std::to_string(b.b.y - b.a.y);
    } else {
      s = "Zeile " + std::to_string(item + 1);
    }
    return s.substr(0, static_cast<std::size_t>(maxLen));
  }
};

#pragma pack(push, 1)
// The record exchanged with the input dialog. Packing puts the length at offset 0, the name at 1
// to 30 and the options at 31, 33 bytes in all; with normal alignment the options would move to
// offset 32.
struct TInputData {
  uint8_t nameLength;
  char name[30];
  uint16_t options;
};
#pragma pack(pop)

class TDemoApp : public TApplication {
 public:
  TMenuBar* InitMenuBar(TRect r) override {
    // The rectangle is a copy, so it can be cut down to its top row for the bar.
    r.b.y = r.a.y + 1;
    return new TMenuBar(
        r, {SubMenu("~D~emo", hcNoContext,
                    {MenuItem("~M~eldung", cmMessage, kbNoKey),
                     MenuItem("F~r~age", cmQuestion, kbNoKey),
                     MenuItem("~N~eues Fenster", cmNewWindow, kbNoKey),
                     MenuItem("E~i~ngabe...", cmInput, kbNoKey), MenuLine(),
                     MenuItem("~E~nde", cmQuit, kbNoKey, hcNoContext, "Alt X")}),
            SubMenu(
                "~F~enster", hcNoContext,
                {MenuItem("~N~ebeneinander", cmTile, kbNoKey, hcTile),
                 MenuItem("Ü~b~erlappend"_cp437.str(), cmCascade, kbNoKey, hcCascade), MenuLine(),
                 MenuItem("~G~rösse/Position"_cp437.str(), cmResize, kbCtrlF5, hcResize, "Ctrl+F5"),
                 MenuItem("~V~ergrössern"_cp437.str(), cmZoom, kbF5, hcZoom, "F5"),
                 MenuItem("Nä~c~hstes"_cp437.str(), cmNext, kbF6, hcNext, "F6"),
                 MenuItem("V~o~rheriges", cmPrev, kbShiftF6, hcPrev, "Shift+F6"),
                 MenuItem("~S~chliessen", cmClose, kbAltF3, hcClose, "Alt+F3")})});
  }

  TStatusLine* InitStatusLine(TRect r) override {
    // Keeps just the bottom row of the rectangle.
    r.a.y = r.b.y - 1;
    return new TStatusLine(r, {{0,
                                0xFFFF,
                                {{"~Alt-X~ Exit", kbAltX, cmQuit},
                                 {"~F5~ Zoom", kbF5, cmZoom},
                                 {"~F6~ Nächstes"_cp437.str(), kbF6, cmNext},
                                 {"", kbF10, cmMenu},
                                 {"", kbCtrlF5, cmResize},
                                 {"", kbAltF3, cmClose}}}});
  }

  void HandleEvent(TEvent& event) override {
    // The base class goes first and may use up the event; the demo then acts on what is still an
    // evCommand.
    TApplication::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
      case cmMessage:
        Answer(MessageBox("Hallo Welt", mfInformation | mfOKButton));
        break;
      case cmQuestion:
        Answer(MessageBox("Weiter?", mfConfirmation | mfYesNoCancel));
        break;
      case cmNewWindow:
        NewWindow();
        break;
      case cmInput:
        Input();
        break;
      default:
        // Returns instead of breaking out, so that a command the demo doesn't know is not cleared
        // below.
        return;
    }
    ClearEvent(event);
  }

  // Keeps the tile and cascade commands in step with the desktop: they are enabled while at least
  // one visible tileable window exists. The condition is the one TDesktop uses to collect its
  // windows.
  void Idle() override {
    TApplication::Idle();
    bool any = Desktop->FirstThat([](TView* v) {
      return (v->options & ofTileable) && (v->state & sfVisible);
    }) != nullptr;
    if (any)
      EnableCommands({cmTile, cmCascade});
    else
      DisableCommands({cmTile, cmCascade});
  }

 private:
  // What the last box answered, shown in the next window's title.
  void Answer(uint16_t command) {
    // In the order of cmOK to cmNo: cmYes gives 12 - 10 = 2, "Ja". The range check below keeps
    // other commands from indexing past the four names.
    static constexpr const char* kNames[] = {"OK", "Abbruch", "Ja", "Nein"};
    last_answer_ = command >= cmOK && command <= cmNo ? kNames[command - cmOK] : "?";
    MessageBox("Antwort: " + last_answer_, mfInformation | mfOKButton);
  }

  void NewWindow() {
    ++count_;
    // Steps each new window two columns right and one row down. The column wraps after 10 windows
    // and the row after 8, so window 11 opens at 2,3.
    TRect r(count_ % 10 * 2, count_ % 8, count_ % 10 * 2 + 40, count_ % 8 + 12);
    auto* w =
        new TWindow(r, "Fenster " + std::to_string(count_), count_ < 10 ? count_ : wnNoNumber);
    w->options |= ofTileable;
    TScrollBar* bar = w->StandardScrollBar(sbVertical);
    TRect inner = w->GetExtent();
    // One cell less on each side keeps the list inside the frame: 40x12 becomes 38x10.
    inner.Grow(-1, -1);
    w->Insert(new TDemoList(inner, bar));
    // ValidView can return null, and then nothing is inserted.
    if (TView* v = ValidView(w)) Desktop->Insert(v);
  }

  void Input() {
    auto* d = new TDialog(TRect(0, 0, 44, 13), "Eingabe");
    d->options |= ofCentered;
    // The limit of 30 characters matches the name field of TInputData. The line is created before
    // its label and history, which take a pointer to it.
    auto* name = new TInputLine(TRect(3, 3, 37, 4), 30);
    d->Insert(name);
    d->Insert(new TLabel(TRect(2, 2, 12, 3), "~N~ame", name));
    d->Insert(new THistory(TRect(37, 3, 40, 4), name, kNameHistory));
    auto* boxes = new TCheckBoxes(TRect(3, 6, 40, 8),
                                  {"~G~ross/Kleinschreibung", "Nur ganze ~W~örter"_cp437.str()});
    d->Insert(boxes);
    d->Insert(new TLabel(TRect(2, 5, 12, 6), "~O~ptionen", boxes));
    d->Insert(new TButton(TRect(10, 10, 21, 12), "O~K~", cmOK, bfDefault));
    d->Insert(new TButton(TRect(23, 10, 34, 12), "Abbruch", cmCancel, bfNormal));
    d->SelectNext(Direction::kForward);
    // Zeroed, so the dialog starts with an empty name and no options ticked.
    TInputData data{};
    // After a cancel the record is not looked at.
    if (ExecuteDialog(d, &data) == cmCancel) return;
    // Built from the length byte, because a name of 30 characters fills the array and leaves no
    // room for a terminator.
    std::string text(data.name, data.nameLength);
    uint16_t flags;
    // Copied bytewise because the packed field lies at the odd offset 31.
    std::memcpy(&flags, reinterpret_cast<const char*>(&data) + offsetof(TInputData, options),
                sizeof flags);
    MessageBox("Name: " + text + "\nOptionen: " + std::to_string(flags),
               mfInformation | mfOKButton);
  }

  int count_ = 0;
  std::string last_answer_;
};

int Body() {
  TDemoApp app;
  // Init must come before Run, and Done after it, while the application object still exists.
  app.Init();
  app.Run();
  app.Done();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
