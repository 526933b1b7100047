/*
 * Runs TEXT on a thread of its own while the test's thread feeds keys to the same machine and
 * reads its screen. The runner leaves its outcome in result_, which End reads only after the join.
 */
#include "text/tests/live_text.h"

#include <gtest/gtest.h>

#include "pc/bios/keys.h"
#include "pc/testing/harness.h"

namespace text::testing {

LiveText::LiveText(pc::testing::TestMachine& machine, std::vector<std::string> args)
    : machine_(machine) {
  runner_ = std::thread([this, args = std::move(args)] {
    pc::testing::RunOptions options;
    options.timeout_seconds = 20;
    result_ = machine_.Run("text", args, "", options);
  });
}

LiveText::~LiveText() {
  // After End the thread is already joined; without End it must be joined here, since destroying a
  // joinable std::thread terminates the process.
  if (runner_.joinable()) runner_.join();
}

bool LiveText::Type(std::string_view keys) {
  std::string error;
  auto steps = pc::keys::Parse(std::string(keys) + "{Wait 50}", error);
  EXPECT_TRUE(steps) << error;
  if (!steps) return false;
  // Gives the number of steps not carried out; 0 means that all the keys and waits went through.
  int left = pc::harness::FeedKeys(machine_.dir(), *steps, 10, error);
  EXPECT_EQ(left, 0) << keys << "\n" << machine_.ScreenDump();
  return left == 0;
}

int LiveText::Column(int y, std::string_view text) {
  std::string row = machine_.Row(y);
  std::size_t at = row.find(text);
  if (at == std::string::npos) return 0;
  // Columns count characters, the row is UTF-8.
  int column = 1;
  // Skips UTF-8 continuation bytes (10xxxxxx): text after one "║", three bytes long, is found at
  // byte 3 but stands in column 2.
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

pc::testing::RunResult LiveText::End(std::string_view keys) {
  Type(keys);
  // Allowed once for each object: a second join would throw.
  runner_.join();
  return result_;
}

}  // namespace text::testing
