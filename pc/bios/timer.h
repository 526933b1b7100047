// Time for programs: delays scaled by the machine's time scale, a
// millisecond counter, and the speaker (tones recorded, not played).
#pragma once

#include <cstdint>

namespace pc::bios {

// Waits `ms` milliseconds of machine time (real time x time scale). The
// screen is drawn first and terminal input keeps arriving meanwhile.
void Delay(int ms);
// The same, but returns as soon as a key is waiting; the key stays in the
// buffer for whoever reads keys next.
void DelayUntilKey(int ms);
// Milliseconds since an arbitrary start, in machine time.
int64_t MachineMilliseconds();

// The program looked at the clock (MachineMilliseconds, the time of day).
void NoteClockRead();
// For the keyboard's idle wait: real milliseconds to the machine's next
// timer tick (18.2 a second) when the clock was read since the last call,
// else -1 (nothing time-bound to wait for). Clears the mark.
int TakeTickWait();

// Starts a tone of `hz`; NoSound ends it and records its length.
void Sound(int hz);
void NoSound();

}  // namespace pc::bios
