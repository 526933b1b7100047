// Time for programs: delays scaled by the machine's time scale, a
// millisecond counter, and the speaker (tones recorded, not played).
#pragma once

#include <cstdint>

namespace pc::bios {

// Waits `ms` milliseconds of machine time (real time x time scale). The
// screen is drawn first and terminal input keeps arriving meanwhile.
void Delay(int ms);
// Milliseconds since an arbitrary start, in machine time.
int64_t MachineMilliseconds();

// Starts a tone of `hz`; NoSound ends it and records its length.
void Sound(int hz);
void NoSound();

}  // namespace pc::bios
