/*
 * Compiles the sample and passes files to the test's machine through DOS calls, normally in the
 * order SampleFile, PutFile, OpenHelpFile.
 */
#include "framework/help/tests/help_test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/help/compiler/help_source.h"
#include "pc/dos/file.h"

namespace fw::testing {

std::string SampleSource() {
  std::ifstream in(HELP_SAMPLE, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string SampleFile() {
  std::string error;
  auto data = help::CompileHelpSource(SampleSource(), error);
  // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed compile
  // yields an empty string.
  EXPECT_TRUE(data) << error;
  return data ? help::Encode(*data) : std::string();
}

void PutFile(std::string_view dosName, std::string_view bytes) {
  auto h = pc::dos::Create(dosName);
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_TRUE(h);
  auto n = pc::dos::Write(*h, bytes.data(), static_cast<uint32_t>(bytes.size()));
  ASSERT_TRUE(n && *n == bytes.size());
  EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
}

THelpFile* OpenHelpFile(std::string_view dosName) {
  return new THelpFile(new TDosStream(dosName, stOpenRead));
}

}  // namespace fw::testing
