#include "helpview/help_pager.h"

#include <string>

#include "helpview/colour_markers.h"
#include "helpview/help_loader.h"
#include "helpview/pager_moves.h"
#include "helpview/text_file_lines.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "pc/runtime/text_file.h"
#include "screenlib/globals.h"
#include "screenlib/snapshot.h"
#include "screenlib/windows.h"

namespace helpview {
namespace {

using namespace pc::literals;

// Saved as "Hilfe" and restored as "hilfe": DOS names match without case.
constexpr std::string_view kSnapshotSave = "Hilfe";
constexpr std::string_view kSnapshotRestore = "hilfe";
constexpr std::string_view kExtension = ".hlf";

// The line indicator sits on the frame's bottom edge.
constexpr char kEdge = screenlib::glyph::kLowerHalf;
constexpr int kPageColumn = 15;
constexpr int kFirstPageRow = 7;
// Columns 15 to 69, the inside of the window right of the page column.
constexpr std::size_t kPageWidth = 55;

// 36 characters on the bottom edge, from column 25 to 60.
constexpr auto kStatusText = "  ESC = Exit  ↑↓  Page Up/Page Down "_cp437;
static_assert(kStatusText.size == 36);

}  // namespace

void THelpPager::Init(std::string_view name) {
  Failed = false;
  screen_.Init(0, true, kSnapshotSave);

  pc::PString<255> file_name(name);
  file_name += kExtension;
  pc::dos::TextReader reader;
  if (auto e = reader.Open(file_name); e != pc::dos::Error::kNone) {
    screen_.ShowMessage(200 + pc::dos::Code(e));
    Failed = true;
    return;
  }
  DrawReadingWindow(name);

  TextFileLines lines(reader);
  if (auto e = LoadHelpText(lines, text_); e != pc::dos::Error::kNone)
    pc::rt::RuntimeError(pc::dos::Code(e));
  if (auto e = reader.Close(); e != pc::dos::Error::kNone) pc::rt::RuntimeError(pc::dos::Code(e));

  DrawHelpWindow();
  ShowPage(1);
}

void THelpPager::DrawReadingWindow(std::string_view name) {
  screen_.DrawWindow(20, 10, 60, 16, 8, 7, 2, "Lese");
  screen_.SetColors(0, 7);
  screen_.MoveTo(25, 12);
  pc::crt::Write("Lese Datei <");
  pc::crt::Write(name);
  pc::crt::Write(".hlf> ein.");
  screen_.MoveTo(25, 14);
  pc::crt::Write("Bitte warten.");
}

void THelpPager::DrawHelpWindow() {
  screen_.DrawWindow(10, 5, 70, 20, 11, 3, 1, "Hilfe");
  screen_.SetColors(0, 11);
  screen_.MoveTo(25, 20);
  pc::crt::Write(kStatusText);
}

void THelpPager::DrawLineIndicator(int16_t top) {
  // Drawn in light cyan first, so that its four trailing edge characters
  // cover the digits of a longer number shown before; then the number
  // again in black.
  const std::string number = ' ' + std::to_string(top) + ":1 ";
  screen_.MoveTo(kPageColumn, 20);
  pc::crt::Write(std::string(1, kEdge) + number + std::string(4, kEdge));
  screen_.SetColors(0, 3);
  screen_.MoveTo(kPageColumn + 1, 20);
  pc::crt::Write(number);
}

void THelpPager::ShowPage(int16_t top) {
  screen_.SetColors(11, 3);
  // Only the first page row is blanked; the others keep whatever a longer
  // line left there before. The original pager draws so, and we keep it.
  screen_.MoveTo(kPageColumn, kFirstPageRow);
  pc::crt::Write(std::string(kPageWidth, ' '));
  DrawLineIndicator(top);

  for (int row = 0; row < kPageRows; ++row) {
    const int index = top + row;
    if (index >= 1 && index <= kTableSize) ApplyColourMarkers(text_.lines.At(index), LineColour);
    // The foreground alone: the background stays cyan.
    pc::crt::TextColor(static_cast<uint8_t>(LineColour));
    screen_.MoveTo(kPageColumn, kFirstPageRow + row);
    pc::crt::Write(text_.lines[index]);
  }
}

void THelpPager::Run() {
  if (Failed) return;
  TopLine = 1;
  for (;;) {
    screenlib::KeyAscii = 0;
    screenlib::KeyScan = 0;
    // Waits a few milliseconds inside when no key is there, so this loop
    // idles without burning the processor.
    screen_.PollKey();
    // The scan code alone decides: the keypad keys act alike with Num Lock.
    if (screenlib::KeyScan == scan::kEsc) return;
    if (auto top = TopLineAfter(screenlib::KeyScan, TopLine, text_)) {
      TopLine = *top;
      ShowPage(TopLine);
    }
  }
}

void THelpPager::Done() {
  // The start-up object is not ended: cursor, blinking and mouse pointer
  // stay as they are, only the screen comes back.
  screenlib::ScreenSnapshot(kSnapshotRestore, false);
}

}  // namespace helpview
