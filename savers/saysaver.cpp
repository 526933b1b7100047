// SAYSAVER: types sayings letter by letter at random places in random
// colours on a black screen until a key is waiting, then hands the screen
// back. The round and the saying number stand at the top left.
#include <string>
#include <string_view>

#include "pc/runtime/crt.h"
#include "pc/runtime/runtime.h"
#include "savers/key_wait.h"
#include "savers/saver_frame.h"
#include "savers/saver_random.h"
#include "savers/saying_selection.h"
#include "savers/sayings.h"
#include "screenlib/video.h"

namespace {

constexpr int kLetterWaits = 2;  // a letter takes 2 x 50 ms
constexpr int kLetterWaitMs = 50;
constexpr int kPauseWaits = 5;  // after a saying: 5 x 100 ms
constexpr int kPauseWaitMs = 100;

// Column offset + j beyond 80 and row 0 lie outside the screen: MoveToPlain
// then leaves the cursor behind the last character, so such a saying goes on
// at column 1 of the next row, or right behind the saying number.
bool TypeSaying(std::string_view saying, const savers::SayingPlace& place) {
  for (std::size_t j = 1; j <= saying.size(); ++j) {
    screenlib::MoveToPlain(place.offset + static_cast<int>(j), place.row);
    pc::crt::WriteChar(saying[j - 1]);
    if (savers::KeyDuringWaits(kLetterWaits, kLetterWaitMs)) return false;
  }
  return true;
}

void ShowOneSaying(savers::SayingCycle& cycle, savers::TimeSeededRandom& random) {
  random.SeedFromClock();
  const int s = savers::PickSaying(cycle, random);

  screenlib::SetColorsPlain(7, 0);
  pc::crt::ClrScr();
  screenlib::MoveToPlain(1, 1);
  pc::crt::Write(std::to_string(cycle.SayingRound));
  screenlib::MoveToPlain(1, 2);
  pc::crt::Write(std::to_string(s));

  const savers::SayingPlace place = savers::DrawSayingPlace(random);
  screenlib::SetColorsPlain(place.colour, 0);
  if (!TypeSaying(savers::Saying(s), place)) return;
  if (savers::KeyDuringWaits(kPauseWaits, kPauseWaitMs)) return;
  ++cycle.SayingRound;
}

void DrawSayings() {
  savers::SayingCycle cycle;
  savers::TimeSeededRandom random;
  do {
    ShowOneSaying(cycle, random);
  } while (!savers::KeyIsWaiting());
}

int Body() { return savers::RunSaver(DrawSayings); }

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
