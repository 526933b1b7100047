// Keyboard BIOS (interrupt 16h): a ring of (scan code, character) words,
// filled by the terminal front end or by `pc keys`, read by programs.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/machine/process.h"
#include "pc/machine/state.h"

namespace pc::bios {

// Shift flags as at 0040:0017.
namespace shift {
inline constexpr uint8_t kRightShift = 0x01;
inline constexpr uint8_t kLeftShift = 0x02;
inline constexpr uint8_t kCtrl = 0x04;
inline constexpr uint8_t kAlt = 0x08;
}  // namespace shift

// AH = 01h: the key waiting, without removing it. A program that finds none
// idles here until input arrives or, when it reads the clock, until the
// next timer tick; a millisecond only after a delay or after it worked a
// while between polls. So busy polling costs no CPU and a key is seen at
// once.
std::optional<uint16_t> KeyWaiting();
// The next KeyWaiting idles only briefly again (a program just waited for time).
void ResetIdle();
// The same without the idle wait.
std::optional<uint16_t> PeekKey();
// The key waiting after a look at what was typed meanwhile, never idling:
// what DOS's console looks at for Ctrl-C between the steps of its work.
std::optional<uint16_t> CheckKey();
// AH = 00h: the next key (AH scan code, AL character; 0 for extended keys).
uint16_t ReadKey();
// Shift flags that came with the last key read.
uint8_t ShiftFlags();

// For producers (front end, harness): false when the buffer is full.
bool PushKey(MachineState& state, uint16_t code, uint8_t shift_flags = 0);
// The same, giving the key's place in the ring (see TakeBackKey).
std::optional<uint32_t> QueueKey(MachineState& state, uint16_t code, uint8_t shift_flags = 0);
// Removes the key QueueKey put at `place` if no program took it yet; keys
// queued after it keep their order. True when it was still there.
bool TakeBackKey(MachineState& state, uint32_t place);
// Empties the buffer, as a reset of the PC leaves it.
void ClearKeys(MachineState& state);
int KeysWaiting(const MachineState& state);
// Keys in the buffer, oldest first, without removing them.
int CopyKeys(const MachineState& state, KeyEntry* out, int max);
// Wakes the program waiting for input; for everything that queues keys or
// mouse changes for it (PushKey does).
void WakeWaiter(MachineState& state);
// Waits until input is queued (woken by WakeWaiter), `fd` is readable (when
// not -1) or `ms` passes (-1: no limit). True when `fd` is readable. An
// input wait only looks when keys or mouse changes wait to be taken; a
// time wait sleeps beside them.
bool WaitForInput(MachineState& state, int fd, int ms, WaitFor what);
// Readies the signal that ends a wait. Called before a handler that calls
// WakeSelf is installed, never inside one: a signal mask set in a handler
// comes undone when it returns, and the wake would then be lost whenever
// it comes outside a wait.
void CatchWake();
// Ends the program's current or next wait at once; async-signal-safe, for
// signal handlers that want the program to look up.
void WakeSelf();
// The same without a file descriptor.
void WaitForKey(MachineState& state, int ms);

}  // namespace pc::bios
