/*
 * Runs a program in a test machine on a second thread while the test thread feeds it keys and
 * reads its screen. Every wait polls the shared machine, with the run's timeout as its limit. The
 * program's result belongs to the second thread until that has been joined, which End does, or
 * else the destructor.
 */
#include "helpview/tests/live_session.h"

#include <gtest/gtest.h>

#include <chrono>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"

namespace helpview::testing {
namespace {

using Clock = std::chrono::steady_clock;

// F1: the pager and the message box read it and do nothing.
constexpr uint16_t kIgnoredKey = 0x3B00;
constexpr uint16_t kEscKey = 0x011B;

// Tests the condition before the deadline, so one that already holds succeeds even with a limit of
// 0 seconds.
template <class Condition>
bool WaitUntil(double seconds, Condition condition) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

LiveSession::LiveSession(pc::testing::TestMachine& machine, std::string program,
                         std::vector<std::string> args, pc::testing::RunOptions options)
    : machine_(machine), options_(std::move(options)) {
  runner_ = std::thread([this, program = std::move(program), args = std::move(args)] {
    result_ = machine_.Run(program, args, "", options_);
  });
}

LiveSession::~LiveSession() {
  if (!runner_.joinable()) return;
  Push(kEscKey);
  runner_.join();
}

bool LiveSession::Push(uint16_t code) {
  return WaitUntil(options_.timeout_seconds,
                   [&] { return pc::bios::PushKey(machine_.state(), code); });
}

bool LiveSession::WaitUntilTaken() {
  // An empty buffer shows that the key was read, not that it has been acted on; Type adds the
  // ignored key for that.
  return WaitUntil(options_.timeout_seconds,
                   [&] { return pc::bios::KeysWaiting(machine_.state()) == 0; });
}

bool LiveSession::PushAll(std::string_view keys) {
  std::string error;
  auto steps = pc::keys::Parse(keys, error);
  EXPECT_TRUE(steps) << error;
  if (!steps) return false;
  for (const auto& step : *steps) {
    EXPECT_EQ(step.kind, pc::keys::Step::Kind::kKey) << "only keys: " << keys;
    // The wait comes before each key, so the last one may still be in the buffer on return.
    if (!WaitUntilTaken() || !Push(step.key.code)) return false;
  }
  return true;
}

bool LiveSession::Type(std::string_view keys) {
  return PushAll(keys) && WaitUntilTaken() && Push(kIgnoredKey) && WaitUntilTaken();
}

bool LiveSession::WaitFor(std::string_view text) {
  return WaitUntil(options_.timeout_seconds, [&] {
    // The text must lie within one row; a phrase that runs on into the next row is not found.
    for (const auto& row : machine_.Screen())
      if (row.find(text) != std::string::npos) return true;
    return false;
  });
}

pc::testing::RunResult LiveSession::End(std::string_view keys) {
  EXPECT_TRUE(PushAll(keys));
  runner_.join();
  return result_;
}

}  // namespace helpview::testing
