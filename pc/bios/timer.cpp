/*
 * Converts between real time and the machine's own time, and builds the delays, the millisecond
 * counter, the timer tick and the speaker log on that. Real time is multiplied out of machine time
 * by the time scale: at a scale of 0.5, Delay(100) sleeps 50 real milliseconds while the counter
 * advances by 100. Reading the counter also sets a mark that TakeTickWait consumes.
 */
#include "pc/bios/timer.h"

#include <algorithm>
#include <cmath>

#include "pc/bios/keyboard.h"
#include "pc/bios/wait.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"

namespace pc::bios {

namespace {
int64_t RealMicroseconds() { return MonotonicMicroseconds(); }

double TimeScale() { return CurrentMachine().config().time_scale; }

double MachineMs() { return static_cast<double>(RealMicroseconds()) / 1000.0 / TimeScale(); }

// The PC's timer: 1193182 Hz divided by 65536.
constexpr double kTickMs = 65536.0 * 1000.0 / 1193182.0;
bool g_clock_read = false;
}  // namespace

void Delay(int ms) {
  if (ms <= 0) return;
  ResetIdle();
  Wait(static_cast<int64_t>(ms * 1000.0 * TimeScale()), WaitFor::kTime);
}

// The key is looked for before the time, so a waiting key ends even a zero delay. Rounding down to
// whole real milliseconds can leave a remainder, which the next turn of the loop picks up.
void DelayUntilKey(int ms) {
  const int64_t end = MachineMilliseconds() + ms;
  for (;;) {
    if (PeekKey()) return;
    const int64_t left = end - MachineMilliseconds();
    if (left <= 0) return;
    const auto real_ms = static_cast<int>(static_cast<double>(left) * TimeScale());
    if (real_ms < 1) {
      // Below the sleep's granularity: the plain delay is exact.
      Delay(static_cast<int>(left));
      return;
    }
    Wait(int64_t{real_ms} * 1000, WaitFor::kInput);
  }
}

int64_t MachineMilliseconds() {
  NoteClockRead();
  return static_cast<int64_t>(MachineMs());
}

void NoteClockRead() { g_clock_read = true; }

int TakeTickWait() {
  if (!g_clock_read) return -1;
  g_clock_read = false;
  double now = MachineMs();
  // Time left to the next multiple of the tick: at 100 ms the next one is 2 x 54.925 = 109.85, so
  // 9.85 ms remain, which gives 10 at a scale of 1. Rounding up keeps the caller from waking
  // before the tick.
  double left = (std::floor(now / kTickMs) + 1) * kTickMs - now;
  return std::max(1, static_cast<int>(std::ceil(left * TimeScale())));
}

void Sound(int hz) {
  MachineState& s = State();
  Machine::Lock lock(s);
  SpeakerState& sp = s.speaker;
  // tone_count keeps growing and only the index wraps, so the newest tones overwrite the oldest.
  sp.log[sp.tone_count % kToneLogSize] = {static_cast<uint16_t>(hz), 0, 0};
  ++sp.tone_count;
  sp.sounding_hz = static_cast<uint16_t>(hz);
  sp.started_ms = MachineMilliseconds();
}

void NoSound() {
  MachineState& s = State();
  Machine::Lock lock(s);
  SpeakerState& sp = s.speaker;
  // With no tone sounding nothing is recorded, so a second call leaves the stored length alone.
  if (!sp.sounding_hz || sp.tone_count == 0) return;
  Tone& t = sp.log[(sp.tone_count - 1) % kToneLogSize];
  int64_t length = MachineMilliseconds() - sp.started_ms;
  t.duration_ms = static_cast<uint32_t>(length < 1 ? 1 : length);
  sp.sounding_hz = 0;
}

}  // namespace pc::bios
