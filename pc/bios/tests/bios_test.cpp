/*
 * Exercises the keyboard, mouse, timer, video and speaker services on a machine that ScopedProcess
 * sets up. The tests play both sides: they queue input in the machine's state as a terminal would,
 * then take it through the calls a program uses. Waiting is tested with a forked child that blocks
 * until its parent wakes it, and with a display that records the order of draws, hooks and sleeps.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/bios/timer.h"
#include "pc/bios/video.h"
#include "pc/machine/process.h"
#include "pc/testing/scoped_process.h"

namespace {

TEST(Keyboard, WaitingKeysStayUntilRead) {
  pc::testing::ScopedProcess p;
  auto& s = pc::Process::Current().state();
  EXPECT_FALSE(pc::bios::KeyWaiting());
  pc::bios::PushKey(s, 0x011B);
  pc::bios::PushKey(s, 0x2D00, pc::bios::shift::kAlt);
  EXPECT_EQ(*pc::bios::KeyWaiting(), 0x011B);
  EXPECT_EQ(*pc::bios::KeyWaiting(), 0x011B);  // still there
  EXPECT_EQ(pc::bios::KeysWaiting(s), 2);
  EXPECT_EQ(pc::bios::ReadKey(), 0x011B);
  EXPECT_EQ(pc::bios::ReadKey(), 0x2D00);
  // The flags follow the key read last: the first key was pushed with none, the second with Alt.
  EXPECT_EQ(pc::bios::ShiftFlags(), pc::bios::shift::kAlt);
  EXPECT_FALSE(pc::bios::KeyWaiting());
}

TEST(Keyboard, AFullBufferRefusesMoreKeys) {
  pc::testing::ScopedProcess p;
  auto& s = pc::Process::Current().state();
  // Each key gets another word (1E61h, 1E62h, ...), so a lost or swapped one shows when they are
  // read back.
  int taken = 0;
  while (pc::bios::PushKey(s, static_cast<uint16_t>(0x1E61 + taken))) ++taken;
  // The buffer takes one key less than the ring has places.
  EXPECT_EQ(taken, pc::kKeyRingSize - 1);
  for (int i = 0; i < taken; ++i) EXPECT_EQ(pc::bios::ReadKey(), 0x1E61 + i);
}

// A program blocked in the keyboard's wait (on its terminal as well, or on
// the machine alone) wakes when another process queues input for it.
TEST(Keyboard, QueuedInputWakesABlockedWaiter) {
  // `queue` runs in the parent while the child waits. The key and mouse cases reach the child
  // through the machine's state; the signal case changes no state and relies on WakeSelf alone.
  const struct {
    const char* what;
    bool terminal;
    std::function<void(pc::MachineState&, pid_t)> queue;
  } cases[] = {
      {"key, terminal", true, [](pc::MachineState& s, pid_t) { pc::bios::PushKey(s, 0x1C0D); }},
      {"key, headless", false, [](pc::MachineState& s, pid_t) { pc::bios::PushKey(s, 0x1C0D); }},
      {"mouse, terminal", true,
       [](pc::MachineState& s, pid_t) { pc::bios::SetMouse(s, 80, 40, 1); }},
      {"mouse, headless", false,
       [](pc::MachineState& s, pid_t) { pc::bios::SetMouse(s, 80, 40, 1); }},
      // As the run-time's handler of a kill: it asks for restarts and wakes.
      {"signal, headless", false, [](pc::MachineState&, pid_t child) { ::kill(child, SIGUSR1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pc::testing::ScopedProcess p;
    auto& s = pc::Process::Current().state();
    // The parent keeps the write end of `quiet` open and writes nothing, so its read end never
    // becomes readable, not even by a hangup.
    int quiet[2], ready[2];  // a terminal that never sends; the child's "waiting"
    ASSERT_EQ(::pipe(quiet), 0);
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      pc::bios::CatchWake();
      struct sigaction sa {};
      sa.sa_handler = [](int) { pc::bios::WakeSelf(); };
      // System calls may resume after the handler, so the wait has to end through WakeSelf and
      // cannot count on being interrupted.
      sa.sa_flags = SA_RESTART;
      ::sigaction(SIGUSR1, &sa, nullptr);
      int fd = c.terminal ? quiet[0] : -1;
      pc::bios::WaitForInput(s, fd, 0, pc::WaitFor::kInput);  // looked at the input
      // The parent may queue its input between this byte and the child's sleep. The wait must end
      // in that case too, so a wake may not get lost in the gap.
      char r = 'r';
      if (::write(ready[1], &r, 1) != 1) ::_exit(2);
      // Exit code 0 means that the wait ended without a readable descriptor, 3 that it claimed
      // one, and 2 above that the parent could not be told. _exit keeps the child from running the
      // test program's own cleanup.
      bool readable = pc::bios::WaitForInput(s, fd, -1, pc::WaitFor::kInput);
      ::_exit(readable ? 3 : 0);
    }
    char r = 0;
    ASSERT_EQ(::read(ready[0], &r, 1), 1);
    c.queue(s, child);
    // Bounded only so that a broken wake fails instead of hanging.
    pollfd done{static_cast<int>(::syscall(SYS_pidfd_open, child, 0)), POLLIN, 0};
    // A process descriptor becomes readable when its process ends, which gives the wait for the
    // child a time limit that waitpid lacks.
    bool ended = ::poll(&done, 1, 10000) == 1;
    // Without this the waitpid below would block on a child that never woke.
    if (!ended) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {quiet[0], quiet[1], ready[0], ready[1], done.fd}) ::close(fd);
  }
}

// A click nobody takes (the command processor reads no mouse) must not
// keep the terminal from being read.
TEST(Keyboard, TerminalInputIsSeenBesideMouseTransitionsNobodyTakes) {
  pc::testing::ScopedProcess p;
  auto& s = pc::Process::Current().state();
  // The click stays queued through both waits, since nothing here calls MouseGetStatus.
  pc::bios::SetMouse(s, 80, 40, 1);
  int typed[2];
  ASSERT_EQ(::pipe(typed), 0);
  // The byte is never read, so the pipe stays readable and the second wait must answer like the
  // first.
  ASSERT_EQ(::write(typed[1], "x", 1), 1);
  EXPECT_TRUE(pc::bios::WaitForInput(s, typed[0], -1, pc::WaitFor::kInput));
  EXPECT_TRUE(pc::bios::WaitForInput(s, typed[0], -1, pc::WaitFor::kInput));
  ::close(typed[0]);
  ::close(typed[1]);
}

// Every wait of a program, for a key or for time, draws the terminal first
// and runs the wait hook (where the run-time ends a signalled program)
// before it sleeps and after each sleep.
TEST(WaitPoint, KeyAndTimeWaitsDrawFirstAndRunTheHookAroundEachSleep) {
  pc::testing::ScopedProcess p;
  // Static, because the member functions of a local class cannot use the function's automatic
  // variables, and the plain function pointers below allow no captures.
  static std::string log;
  struct Recorder : pc::Display {
    void Present() override { log += "draw"; }
    void WaitInput(int ms, pc::WaitFor) override {
      // Really sleeps, so that time passes for the delay.
      log += " sleep";
      ::poll(nullptr, 0, ms);
    }
    void BeforeChild() override {}
    void AfterChild() override {}
    void Finish() override {}
  };
  pc::Process& process = pc::Process::Current();
  process.set_display(std::make_unique<Recorder>());
  process.on_wait = [] { log += " hook"; };
  const struct {
    const char* what;
    void (*wait)();
    bool one_sleep;  // a delay may sleep in parts
  } cases[] = {
      {"a look for keys", [] { pc::bios::CheckKey(); }, true},
      {"a poll that finds no key",
       [] {
         // No key ever comes here; after ResetIdle the poll idles only briefly.
         pc::bios::ResetIdle();
         pc::bios::KeyWaiting();
       },
       true},
      {"a delay", [] { pc::bios::Delay(5); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    c.wait();
    // rfind from position 0 can match only at the very start, so this tests for a prefix.
    ASSERT_EQ(log.rfind("draw hook sleep hook", 0), 0u) << log;
    std::string rest = log.substr(std::string("draw hook sleep hook").size());
    if (c.one_sleep) {
      EXPECT_EQ(rest, "");
    }
    // " sleep hook" is 11 characters long. What is left must be whole repeats of it, so a second
    // draw or a sleep without its hook fails.
    for (std::size_t i = 0; i < rest.size(); i += 11) EXPECT_EQ(rest.substr(i, 11), " sleep hook");
  }
  process.on_wait = nullptr;
  process.set_display(nullptr);
}

// The savers' wait: a delay that a waiting key ends, and the key stays for
// the program that started them.
TEST(Timer, ADelayUntilKeyEndsWithAWaitingKeyAndLeavesItThere) {
  const struct {
    const char* what;
    bool key;
    int ms;
  } cases[] = {
      {"a key already waiting ends an hour at once", true, 3600000},
      {"without a key the whole time passes", false, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pc::testing::ScopedProcess p;
    auto& s = pc::Process::Current().state();
    if (c.key) pc::bios::PushKey(s, 0x1C0D);
    const int64_t start = pc::bios::MachineMilliseconds();
    pc::bios::DelayUntilKey(c.ms);
    const int64_t passed = pc::bios::MachineMilliseconds() - start;
    if (c.key) {
      // The hour is far beyond any plausible run, so passing less means that the key ended the
      // delay.
      EXPECT_LT(passed, c.ms);
    } else {
      // Only a lower bound: a busy machine may take longer.
      EXPECT_GE(passed, c.ms);
    }
    EXPECT_EQ(pc::bios::KeysWaiting(s), c.key ? 1 : 0);
  }
}

TEST(Mouse, DriverAnswersAsConfigured) {
  {
    pc::testing::ScopedProcess p;
    EXPECT_EQ(pc::bios::MouseReset(), 0xFFFF);
    // A reset leaves the show count at -1, so the single MouseShow below brings it to 0 and the
    // pointer appears.
    EXPECT_FALSE(pc::bios::MousePointerShown());
    pc::bios::MouseShow();
    EXPECT_TRUE(pc::bios::MousePointerShown());
    // Column 29 and row 12 counted from 0, in pixels of 8 x 8 cells: 232 and 96.
    pc::bios::SetMouse(pc::Process::Current().state(), 29 * 8, 12 * 8, 1);
    auto m = pc::bios::MouseGetStatus();
    EXPECT_EQ(m.x, 232);
    EXPECT_EQ(m.y, 96);
    EXPECT_EQ(m.buttons, 1);
  }
  // The block above has ended the first process before this one starts.
  pc::testing::ScopedProcess none({.mouse = false});
  EXPECT_EQ(pc::bios::MouseReset(), 0);
  pc::bios::SetMouse(pc::Process::Current().state(), 8, 8, 1);
  // SetMouse stores the buttons even without a driver; the status call is what answers zeros.
  EXPECT_EQ(pc::bios::MouseGetStatus().buttons, 0);
}

TEST(Mouse, StatusReportsEachPressAndReleaseInOrderBeforeThePresentState) {
  pc::testing::ScopedProcess p;
  auto& s = pc::Process::Current().state();
  pc::bios::MouseReset();
  // A double click at (8, 16), a drag from there to (80, 40) with the right
  // button, the pointer then at (160, 48): all before the program looks.
  const struct {
    int x, y;
    uint16_t buttons;
  } fed[] = {{8, 16, 1}, {8, 16, 0},  {8, 16, 1},  {8, 16, 0},
             {8, 16, 2}, {40, 24, 2}, {80, 40, 0}, {160, 48, 0}};
  for (const auto& f : fed) pc::bios::SetMouse(s, f.x, f.y, f.buttons);
  // Eight calls, but the moves to (40, 24) and (160, 48) leave the buttons as they were and queue
  // nothing.
  EXPECT_EQ(pc::bios::MouseTransitionsWaiting(s), 6);
  const struct {
    int16_t x, y;
    uint16_t buttons;
  } reported[] = {{8, 16, 1}, {8, 16, 0},  {8, 16, 1},   {8, 16, 0},
                  {8, 16, 2}, {80, 40, 0}, {160, 48, 0}, {160, 48, 0}};
  for (const auto& r : reported) {
    auto m = pc::bios::MouseGetStatus();
    EXPECT_EQ(m.x, r.x);
    EXPECT_EQ(m.y, r.y);
    EXPECT_EQ(m.buttons, r.buttons);
  }
}

TEST(Mouse, AFullQueueDropsItsOldestAndAResetForgetsTheQueue) {
  pc::testing::ScopedProcess p;
  auto& s = pc::Process::Current().state();
  pc::bios::MouseReset();
  // Presses and releases at rows 0, 1, 2, ...: more than the queue holds.
  const int fed = pc::kMouseRingSize + 3;
  // The buttons go 1, 0, 1, ... from the reset's 0, so each call is a change. The row tells the
  // transitions apart, which needs i * 8 to stay on the screen, as SetMouse clamps it.
  for (int i = 0; i < fed; ++i) pc::bios::SetMouse(s, 0, i * 8, static_cast<uint16_t>((i + 1) % 2));
  pc::bios::SetMouse(s, 16, 16, s.mouse.buttons);  // a move alone is no change
  EXPECT_EQ(pc::bios::MouseTransitionsWaiting(s), pc::kMouseRingSize);
  // Three more were fed than fit, so the oldest one left is number 3.
  for (int i = fed - pc::kMouseRingSize; i < fed; ++i) {
    auto m = pc::bios::MouseGetStatus();
    EXPECT_EQ(m.y, i * 8);
    EXPECT_EQ(m.buttons, (i + 1) % 2);
  }
  // The queue is empty by now, so this is the present state, with the position of the move.
  EXPECT_EQ(pc::bios::MouseGetStatus().x, 16);
  pc::bios::SetMouse(s, 0, 0, 1);
  pc::bios::MouseReset();
  EXPECT_EQ(pc::bios::MouseTransitionsWaiting(s), 0);
  EXPECT_EQ(pc::bios::MouseGetStatus().buttons, 0);
}

TEST(Video, AdapterDecidesTheVisibleSegmentAndFontServices) {
  const struct {
    uint8_t adapter;
    uint16_t segment;
    bool fonts;
  } cases[] = {{0x08, 0xB800, true},  {0x07, 0xB000, true}, {0x01, 0xB000, false},
               {0x02, 0xB800, false}, {0x04, 0xB800, true}, {0x0B, 0xB000, true}};
  for (const auto& c : cases) {
    pc::testing::ScopedProcess p({.adapter = c.adapter});
    EXPECT_EQ(pc::bios::DisplayCombination(), c.adapter);
    // The cast prints the adapter as a number; a uint8_t would come out as a character.
    EXPECT_EQ(pc::bios::VisibleSegment(), c.segment) << int(c.adapter);
    EXPECT_EQ(pc::bios::HasFontServices(), c.fonts) << int(c.adapter);
  }
}

TEST(Video, SegmentsB000AndB800AreDistinct) {
  pc::testing::ScopedProcess p;
  pc::bios::VideoMemory(0xB000)[0] = 'M';
  pc::bios::VideoMemory(0xB800)[0] = 'C';
  EXPECT_EQ(pc::bios::VideoMemory(0xB000)[0], 'M');
  // B800h lies 800h paragraphs of 16 bytes above B000h, so offset 8000h from the lower segment
  // reaches the upper one's first byte.
  EXPECT_EQ(pc::bios::VideoMemory(0xB000)[0x8000], 'C');
}

TEST(Video, ATwelveLineUserFontGives33Rows) {
  pc::testing::ScopedProcess p;
  const uint8_t* rom = pc::bios::RomFontAddress(0x02);
  ASSERT_NE(rom, nullptr);
  std::vector<uint8_t> font(256 * 12);
  // The ROM glyphs are 14 bytes high. Bytes 1 to 12 of each are copied, leaving out the top and
  // bottom lines.
  for (int c = 0; c < 256; ++c)
    std::copy(rom + c * 14 + 1, rom + c * 14 + 13, font.begin() + c * 12);
  pc::bios::LoadUserFont(font.data(), 256, 0, 0, 12);
  // 33 rows of 12 lines take 396 of the 400 scan lines of VGA text; a 34th would not fit.
  EXPECT_EQ(pc::bios::Rows(), 33);
  int height = 0;
  const uint8_t* active = pc::bios::ActiveFont(height);
  EXPECT_EQ(height, 12);
  EXPECT_TRUE(std::equal(font.begin(), font.end(), active));
}

TEST(Speaker, TonesAreRecorded) {
  pc::testing::ScopedProcess p;
  pc::bios::Sound(200);
  pc::bios::Delay(10);
  pc::bios::NoSound();
  const auto& sp = pc::Process::Current().state().speaker;
  EXPECT_EQ(sp.tone_count, 1u);
  EXPECT_EQ(sp.log[0].hz, 200);
  // The delay between Sound and NoSound gives the tone its length and may overrun, hence no upper
  // bound.
  EXPECT_GE(sp.log[0].duration_ms, 10u);
}

}  // namespace
