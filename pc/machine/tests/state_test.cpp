#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "pc/bios/keyboard.h"
#include "pc/dos/time.h"
#include "pc/machine/machine.h"
#include "pc/machine/process.h"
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
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (int i = 0; i < kKeys; ++i)
      while (!pc::bios::PushKey(s, static_cast<uint16_t>(i), static_cast<uint8_t>(i & 0x0F)))
        std::this_thread::yield();
  });
  for (int i = 0; i < kKeys; ++i) {
    ASSERT_EQ(pc::bios::ReadKey(), static_cast<uint16_t>(i));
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
    EXPECT_EQ(d.day_of_week, 4);  // a Thursday
  }
  {
    pc::testing::ScopedProcess frozen({.clock = "09:05:07"});
    EXPECT_EQ(pc::dos::GetTime().minute, 5);
  }
  std::time_t now = std::time(nullptr);
  std::tm later{};
  std::time_t shifted = now + 3600;
  localtime_r(&shifted, &later);
  pc::testing::ScopedProcess offset({.clock = "offset 3600"});
  EXPECT_EQ(pc::dos::GetTime().hour, later.tm_hour);
}

// A transient machine left by a program killed outright goes at the next
// transient start; one still in use, one without the lock and anything
// reached through a link stay.
TEST(TransientMachine, OnesNobodyHoldsAnyMoreAreRemovedAtTheNextStart) {
  namespace fs = std::filesystem;
  const fs::path tmp = fs::temp_directory_path() / ("velk-transient-" + std::to_string(::getpid()));
  const fs::path outside = tmp.string() + "-outside";
  fs::create_directories(outside / "pc-machine-linked");
  std::ofstream(outside / "KEEP.TXT") << "bleibt";
  std::ofstream(outside / "pc-machine-linked" / "owner.lock");
  auto make = [&](const char* name, bool lock) {
    fs::create_directories(tmp / name);
    if (lock) std::ofstream(tmp / name / "owner.lock");
    fs::create_symlink(outside / "KEEP.TXT", tmp / name / "link");
  };
  make("pc-machine-killed", true);
  make("pc-machine-in-use", true);
  make("pc-machine-old", false);
  fs::create_symlink(outside / "pc-machine-linked", tmp / "pc-machine-link");
  const int held = ::open((tmp / "pc-machine-in-use" / "owner.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_SH), 0);

  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", tmp.c_str(), 1);
  std::string error;
  auto m = pc::Machine::CreateTransient(error);
  before ? ::setenv("TMPDIR", saved.c_str(), 1) : ::unsetenv("TMPDIR");
  ASSERT_TRUE(m) << error;

  EXPECT_FALSE(fs::exists(tmp / "pc-machine-killed"));
  EXPECT_TRUE(fs::exists(tmp / "pc-machine-in-use" / "link"));
  EXPECT_TRUE(fs::exists(tmp / "pc-machine-old" / "link"));
  EXPECT_TRUE(fs::exists(outside / "pc-machine-linked" / "owner.lock"));
  EXPECT_EQ(fs::file_size(outside / "KEEP.TXT"), 6u);
  // The new one is held by its program, and goes with it.
  const fs::path own = m->dir();
  EXPECT_TRUE(fs::exists(own / "owner.lock"));
  m.reset();
  EXPECT_FALSE(fs::exists(own));
  ::close(held);
  fs::remove_all(tmp);
  fs::remove_all(outside);
}

}  // namespace
