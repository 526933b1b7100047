// CLOCKSAVER: a couplet at random places, then the time of day twice at one
// random place, in random colours on a black screen, until a key is
// waiting; then the screen goes back.
#include <string_view>

#include "pc/dos/time.h"
#include "pc/machine/cp437.h"
#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "savers/clock_text.h"
#include "savers/key_wait.h"
#include "savers/saver_frame.h"
#include "savers/saver_random.h"
#include "screenlib/video.h"

namespace {
using namespace pc::literals;

constexpr auto kFirstLine = " Wenn allzu früh der Morgen graut,"_cp437;
constexpr auto kSecondLine = " dann ist der ganze Tag versaut"_cp437;
constexpr int kWaits = 10;  // each line and each time stands 10 x 100 ms
constexpr int kWaitMs = 100;
constexpr int kClockDisplays = 2;

// Column or row 0 lies outside the screen: MoveToPlain then leaves the
// cursor where it is, and the text follows whatever was written last.
void WriteAt(int x, int y, std::string_view text) {
  screenlib::MoveToPlain(x, y);
  pc::crt::Write(text);
}

// A key in the pause after the first line leaves the second line out.
void ShowCouplet(savers::TimeSeededRandom& random) {
  screenlib::SetColorsPlain(7, 0);
  pc::crt::ClrScr();
  random.SeedFromClock();
  int y = random.Random(25);
  int x = random.Random(38);
  const int c = savers::ColourDraw(random);
  screenlib::SetColorsPlain(c, 0);
  WriteAt(x, y, kFirstLine);
  if (savers::KeyDuringWaits(kWaits, kWaitMs)) return;
  y = random.Random(25);
  x = random.Random(38);
  screenlib::SetColorsPlain(c, 0);
  WriteAt(x, y, kSecondLine);
}

// The second display overwrites the first a second later, in its own
// colour.
void ShowClock(savers::RandomSource& random) {
  const int x = random.Random(71);
  const int y = random.Random(25);
  for (int i = 0; i < kClockDisplays; ++i) {
    const pc::dos::TimeOfDay now = pc::dos::GetTime();
    screenlib::SetColorsPlain(savers::ColourDraw(random), 0);
    WriteAt(x, y, savers::ClockText(now));
    if (savers::KeyDuringWaits(kWaits, kWaitMs)) return;
  }
}

void DrawCoupletAndClock() {
  savers::TimeSeededRandom random;
  do {
    ShowCouplet(random);
    ShowClock(random);
  } while (!savers::KeyIsWaiting());
}

int Body() { return savers::RunSaver(DrawCoupletAndClock); }

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
