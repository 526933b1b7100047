#include "pc/bios/keyboard.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <ctime>

#include "pc/bios/timer.h"
#include "pc/bios/wait.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"

namespace pc::bios {

namespace {
// A poll that finds no key waits until input arrives, or until the next
// timer tick when the program reads the clock (what it shows may change
// then): nothing else can change what the next poll answers. Only the poll
// after a delay, or after the program worked a while since its last poll,
// waits briefly: such a program tests for keys between its own steps and
// keeps its pace.
constexpr int kBriefMs = 1;
// A program that spent this long between two polls was working, not
// spinning on the keyboard.
constexpr int64_t kWorkGapUs = 2000;
bool g_brief = false;
int64_t g_last_poll_us = 0;
// The input counter when the last wait ended: the program has looked at
// its input since, so a change after it must end the next wait at once.
uint32_t g_seen = 0;
uint32_t g_mouse_head = 0;  // the mouse ring's read end then

// A waiting program sleeps in ppoll (on its terminal, if any); another
// process that queues input for it wakes it with this signal (ignored by
// default, so a stale pid is harmless).
constexpr int kWakeSignal = SIGURG;

void OnWake(int) {}

timespec Timespec(int ms) { return {ms / 1000, static_cast<long>(ms % 1000) * 1000000L}; }

void Idle(int ms) { Wait(ms < 0 ? -1 : int64_t{ms} * 1000, WaitFor::kInput); }

int IdleWait() {
  if (g_brief) {
    g_brief = false;
    return kBriefMs;
  }
  return TakeTickWait();
}
}  // namespace

// The wake signal stays blocked but inside ppoll: one sent while the
// program works is pending there, and ends its next wait at once.
void CatchWake() {
  static const bool caught = [] {
    struct sigaction sa {};
    sa.sa_handler = OnWake;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(kWakeSignal, &sa, nullptr);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, kWakeSignal);
    return ::sigprocmask(SIG_BLOCK, &block, nullptr) == 0;
  }();
  (void)caught;
}

void WakeWaiter(MachineState& s) {
  KeyboardState& k = s.keyboard;
  k.pushed.fetch_add(1, std::memory_order_seq_cst);
  if (pid_t w = k.waiter.load(std::memory_order_seq_cst); w > 0) ::kill(w, kWakeSignal);
}

bool WaitForInput(MachineState& s, int fd, int ms, WaitFor what) {
  KeyboardState& k = s.keyboard;
  const uint32_t seen = g_seen;
  struct Looked {
    MachineState& s;
    ~Looked() {
      g_seen = s.keyboard.pushed.load(std::memory_order_seq_cst);
      g_mouse_head = s.mouse.head;
    }
  } looked{s};
  // Keys not yet taken, or mouse transitions left while the program takes
  // them: only a look at the terminal, no wait.
  if (what == WaitFor::kInput &&
      (k.tail != k.head || (s.mouse.head != s.mouse.tail && s.mouse.head != g_mouse_head)))
    ms = 0;
  // Registered first, then checked: a producer either sees us or we see
  // its push. Its signal stays pending until ppoll lets it in.
  CatchWake();
  sigset_t unblocked;
  ::sigprocmask(SIG_BLOCK, nullptr, &unblocked);
  sigdelset(&unblocked, kWakeSignal);
  const pid_t self = ::getpid();
  k.waiter.store(self, std::memory_order_seq_cst);
  // Input queued since the program last looked: only a look at `fd`.
  if (k.pushed.load(std::memory_order_seq_cst) != seen) ms = 0;
  timespec ts = Timespec(ms < 0 ? 0 : ms);
  pollfd p{fd, POLLIN, 0};
  bool readable = ::ppoll(&p, fd < 0 ? 0 : 1, ms < 0 ? nullptr : &ts, &unblocked) > 0;
  pid_t mine = self;
  k.waiter.compare_exchange_strong(mine, 0);
  return readable;
}

void WaitForKey(MachineState& s, int ms) { WaitForInput(s, -1, ms, WaitFor::kInput); }

void WakeSelf() { ::raise(kWakeSignal); }

std::optional<uint32_t> QueueKey(MachineState& s, uint16_t code, uint8_t shift_flags) {
  uint32_t place = 0;
  {
    Machine::Lock lock(s);
    KeyboardState& k = s.keyboard;
    if (k.tail - k.head >= kKeyRingSize - 1) return std::nullopt;
    place = k.tail;
    k.ring[place % kKeyRingSize] = {code, shift_flags, 0};
    k.tail = place + 1;
  }
  WakeWaiter(s);
  return place;
}

bool PushKey(MachineState& s, uint16_t code, uint8_t shift_flags) {
  return QueueKey(s, code, shift_flags).has_value();
}

bool TakeBackKey(MachineState& s, uint32_t place) {
  Machine::Lock lock(s);
  KeyboardState& k = s.keyboard;
  // The counters only grow (modulo 2^32): taken once head passed it.
  if (place - k.head >= k.tail - k.head) return false;
  for (uint32_t i = place; i + 1 != k.tail; ++i)
    k.ring[i % kKeyRingSize] = k.ring[(i + 1) % kKeyRingSize];
  k.tail = k.tail - 1;
  return true;
}

void ClearKeys(MachineState& s) {
  Machine::Lock lock(s);
  s.keyboard.head = s.keyboard.tail;
}

int KeysWaiting(const MachineState& s) {
  return static_cast<int>(s.keyboard.tail - s.keyboard.head);
}

int CopyKeys(const MachineState& s, KeyEntry* out, int max) {
  Machine::Lock lock(const_cast<MachineState&>(s));
  int n = 0;
  for (uint32_t i = s.keyboard.head; i != s.keyboard.tail && n < max; ++i)
    out[n++] = s.keyboard.ring[i % kKeyRingSize];
  return n;
}

std::optional<uint16_t> PeekKey() {
  MachineState& s = State();
  Machine::Lock lock(s);
  if (s.keyboard.tail == s.keyboard.head) return std::nullopt;
  return s.keyboard.ring[s.keyboard.head % kKeyRingSize].code;
}

std::optional<uint16_t> CheckKey() {
  Idle(0);
  return PeekKey();
}

std::optional<uint16_t> KeyWaiting() {
  if (MonotonicMicroseconds() - g_last_poll_us > kWorkGapUs) g_brief = true;
  auto k = PeekKey();
  if (!k) {
    Idle(IdleWait());
    k = PeekKey();
  }
  g_last_poll_us = MonotonicMicroseconds();
  return k;
}

void ResetIdle() { g_brief = true; }

uint16_t ReadKey() {
  MachineState& s = State();
  for (;;) {
    {
      Machine::Lock lock(s);
      KeyboardState& k = s.keyboard;
      if (k.tail != k.head) {
        KeyEntry e = k.ring[k.head % kKeyRingSize];
        k.head = k.head + 1;
        k.shift_flags = e.shift;
        return e.code;
      }
    }
    Idle(-1);
  }
}

uint8_t ShiftFlags() { return State().keyboard.shift_flags; }

}  // namespace pc::bios
