/*
 * Holds the keyboard buffer, a ring that PushKey fills and ReadKey empties under the machine lock.
 * The head and tail counters run on without wrapping to the ring size; equal counters mean empty,
 * and the modulo is taken only on access. A waiting program sleeps on the `pushed` counter, which
 * PushKey raises after storing a key. Programs that poll through KeyWaiting are slowed down by
 * growing idle waits.
 */
#include "pc/bios_keyboard.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

#include "pc/process.h"

namespace pc::bios {

namespace {
// A poll that finds no key waits a little: briefly at first, so that a
// program testing for keys between its own delays keeps its pace, longer
// once it just spins on the keyboard. Keys wake the wait at once.
constexpr int kShortIdleMs = 1;
constexpr int kLongIdleMs = 10;
// Misses 1 to 10 wait 1 ms each; from the eleventh on the wait is 10 ms.
constexpr int kShortIdles = 10;
int g_misses = 0;

void Wake(MachineState& s) {
  s.keyboard.pushed.fetch_add(1, std::memory_order_release);
  ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&s.keyboard.pushed), FUTEX_WAKE, INT_MAX,
            nullptr, nullptr, 0);
}

void Idle(int ms) {
  Process& p = Process::Current();
  if (Display* d = p.display()) {
    d->Present();
    d->WaitInput(ms);
  } else {
    WaitForKey(p.state(), ms);
  }
  if (p.on_wait) p.on_wait();
}
}  // namespace

bool PushKey(MachineState& s, uint16_t code, uint8_t shift_flags) {
  {
    Machine::Lock lock(s);
    KeyboardState& k = s.keyboard;
    // The ring takes at most kKeyRingSize - 1 keys. A key that finds it full is dropped, and the
    // caller learns it from the false.
    if (k.tail - k.head >= kKeyRingSize - 1) return false;
    k.ring[k.tail % kKeyRingSize] = {code, shift_flags, 0};
    k.tail = k.tail + 1;
  }
  // Called after the lock is released, so that the woken reader does not run straight into it.
  Wake(s);
  return true;
}

int KeysWaiting(const MachineState& s) {
  return static_cast<int>(s.keyboard.tail - s.keyboard.head);
}

// Copies the oldest keys first and leaves them in the ring.
int CopyKeys(const MachineState& s, KeyEntry* out, int max) {
  Machine::Lock lock(const_cast<MachineState&>(s));
  int n = 0;
  for (uint32_t i = s.keyboard.head; i != s.keyboard.tail && n < max; ++i)
    out[n++] = s.keyboard.ring[i % kKeyRingSize];
  return n;
}

void WaitForKey(MachineState& s, int ms) {
  // The counter must be read before the ring is checked. A key pushed in between changes it, and
  // the futex call then returns at once instead of sleeping through that key.
  uint32_t seen = s.keyboard.pushed.load(std::memory_order_acquire);
  if (s.keyboard.tail != s.keyboard.head) return;
  timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  ::syscall(SYS_futex, reinterpret_cast<uint32_t*>(&s.keyboard.pushed), FUTEX_WAIT, seen, &ts,
            nullptr, 0);
}

std::optional<uint16_t> PeekKey() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (s.keyboard.tail == s.keyboard.head) return std::nullopt;
  return s.keyboard.ring[s.keyboard.head % kKeyRingSize].code;
}

std::optional<uint16_t> KeyWaiting() {
  if (auto k = PeekKey()) {
    g_misses = 0;
    return k;
  }
  Idle(++g_misses > kShortIdles ? kLongIdleMs : kShortIdleMs);
  return PeekKey();
}

void ResetIdle() { g_misses = 0; }

uint16_t ReadKey() {
  MachineState& s = State();
  for (;;) {
    {
      Machine::Lock lock(s);
      KeyboardState& k = s.keyboard;
      if (k.tail != k.head) {
        KeyEntry e = k.ring[k.head % kKeyRingSize];
        k.head = k.head + 1;
        // The flags are those stored with the key just taken, so ShiftFlags describes the last key
        // read, not the keys held now.
        k.shift_flags = e.shift;
        return e.code;
      }
    }
    // The lock is released by now; PushKey needs it to deliver the key awaited here.
    Idle(20);
  }
}

uint8_t ShiftFlags() { return State().keyboard.shift_flags; }

}  // namespace pc::bios
