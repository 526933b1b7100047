/*
 * These tests drive the machine state through the BIOS and DOS calls a program would use. Each
 * opens a ScopedProcess first, because Process::Current() and the key and clock calls work on that
 * process. The first two share the state with a second thread or a forked child, which covers the
 * key queue and the machine's lock. The clock test opens one process per clock setting.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "pc/bios_keyboard.h"
#include "pc/dos_time.h"
#include "pc/machine.h"
#include "pc/process.h"
#include "pc/testing/scoped_process.h"

namespace {

TEST(MachineState, KeysFromAnotherWriterArriveWholeAndInOrder) {
  pc::testing::ScopedProcess p;
  pc::MachineState& s = pc::Process::Current().state();
  constexpr int kKeys = 5000;
  std::thread writer([&s] {
    // The reader's wake-up signal goes to its process: only the reader may
    // take it, as when the writer is another process. Otherwise this thread
    // swallows it now and then and the reader waits for ever.
    sigset_t all;
    // The mask must be set before the first PushKey, since that push may already send the signal.
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (int i = 0; i < kKeys; ++i)
      while (!pc::bios::PushKey(s, static_cast<uint16_t>(i), static_cast<uint8_t>(i & 0x0F)))
        std::this_thread::yield();
  });
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_EQ(pc::bios::ReadKey(), static_cast<uint16_t>(i));
    // The flags have to arrive with their own key: key 4999 is 0x1387, so 7 is expected here.
    ASSERT_EQ(pc::bios::ShiftFlags(), i & 0x0F);
  }
  writer.join();
}

TEST(MachineState, AHolderThatDiedDoesNotLockTheMachine) {
  pc::testing::ScopedProcess p;
  pc::Machine& m = pc::Process::Current().machine();
  pid_t child = fork();
  if (child == 0) {
    pthread_mutex_lock(&m.state().lock);
    _exit(0);  // dies holding the lock
  }
  int status = 0;
  // waitpid has returned, so the owner is surely dead; a lock that cannot recover from that would
  // hang here.
  waitpid(child, &status, 0);
  { pc::Machine::Lock lock(m); }
  EXPECT_TRUE(pc::bios::PushKey(m.state(), 0x011B));
  EXPECT_EQ(pc::bios::ReadKey(), 0x011B);
}

TEST(Clock, FrozenAndOffsetClocks) {
  {
    pc::testing::ScopedProcess p({.clock = "frozen 2024-02-29 23:59:59"});
    auto t = pc::dos::GetTime();
    auto d = pc::dos::GetDate();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.hundredths, 0);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
    // Sunday counts as 0.
    EXPECT_EQ(d.day_of_week, 4);  // a Thursday
  }
  {
    pc::testing::ScopedProcess frozen({.clock = "09:05:07"});
    EXPECT_EQ(pc::dos::GetTime().minute, 5);
  }
  std::time_t now = std::time(nullptr);
  std::tm later{};
  // localtime_r does the carrying, so at 23:30 the expected hour is 0.
  std::time_t shifted = now + 3600;
  localtime_r(&shifted, &later);
  pc::testing::ScopedProcess offset({.clock = "offset 3600"});
  EXPECT_EQ(pc::dos::GetTime().hour, later.tm_hour);
}

}  // namespace
