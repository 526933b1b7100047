// Test support for the dialogs: a machine with drives C: and D: and a small
// tree of files with known sizes and stamps, and the screen cut to a box.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/tests/test_app.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {

// C:\DOCS: BRIEF.TXT (120 bytes, 1994-03-05 14:07), LIESMICH.TXT (2048,
// 1993-12-24 00:30), NOTIZ.DOC (7), GEHEIM.TXT (hidden), directories ALT
// and SUB, and C:\DOCS\SUB\A.TXT. Drive D: with D:\DATEN.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest();
  ~DialogTest() override;

  // Text of screen rows `from` to `to` (0-based), columns x to x + width - 1.
  static std::string Rows(int from, int to, int x, int width);
  // Rows without their trailing blanks.
  static std::string Trimmed(std::string rows);
  // Their attributes as hex pairs.
  static std::string Attrs(int from, int to, int x, int width);

 private:
  std::filesystem::path drive_d_;
  pc::testing::ScopedProcess process_;
};

}  // namespace fw::testing
