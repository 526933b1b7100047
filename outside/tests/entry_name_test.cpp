/*
 * Feeds entry names to CheckEntryName and compares the refusal reason, the path components and the
 * directory flag with tables of expected results. A refused name must come back without
 * components, so that a caller has nothing left to build a path from. DosPath then turns accepted
 * components into a DOS path.
 */
#include "outside/unzip/entry_name.h"

#include <gtest/gtest.h>

namespace unpacker {
namespace {

// Blank, dot and climbing parts are resolved before the comparison: in ./a//b/../c.txt the ..
// takes b away again, which leaves a and c.txt.
TEST(EntryName, KeepsNamesInsideTheDirectory) {
  struct Case {
    const char* name;
    std::vector<std::string> components;
    bool directory;
  } cases[] = {
      {"MENU.EXE", {"MENU.EXE"}, false},
      {"MENU/HILFE/", {"MENU", "HILFE"}, true},
      {"a\\b.txt", {"a", "b.txt"}, false},
      {"./a//b/../c.txt", {"a", "c.txt"}, false},
      {"MENU./Hilfe .txt ", {"MENU", "Hilfe .txt"}, false},  // as opening takes them
  };
  for (const auto& c : cases) {
    EntryPath p = CheckEntryName(c.name);
    EXPECT_EQ(p.refusal, Refusal::kNone) << c.name;
    EXPECT_EQ(p.components, c.components) << c.name;
    EXPECT_EQ(p.directory, c.directory) << c.name;
  }
  // The number says how many leading components to join, so 2 of these 3 give the parent directory
  // of X.HLF.
  EXPECT_EQ(DosPath({"MENU", "HILFE", "X.HLF"}, 3), "MENU\\HILFE\\X.HLF");
  EXPECT_EQ(DosPath({"MENU", "HILFE", "X.HLF"}, 2), "MENU\\HILFE");
}

TEST(EntryName, RefusesNamesThatLandOutside) {
  struct Case {
    const char* name;
    Refusal refusal;
  } cases[] = {
      {"/etc/passwd", Refusal::kAbsolute}, {"\\AUTOEXEC.BAT", Refusal::kAbsolute},
      {"C:/x.txt", Refusal::kDrive},       {"a/b:c", Refusal::kDrive},
      {"../x.txt", Refusal::kClimbsOut},   {"a/../../x", Refusal::kClimbsOut},
      {"..", Refusal::kClimbsOut},         {"", Refusal::kEmpty},
      {"PRN", Refusal::kDevice},           {"docs/nul.txt", Refusal::kDevice},
      {"PRN ", Refusal::kDevice},          {"sub/LPT1 ", Refusal::kDevice},
      {"NUL.", Refusal::kDevice},          {"CON .", Refusal::kDevice},
      {"aux.txt. ", Refusal::kDevice},     {"sub/... /x", Refusal::kEmpty},
  };
  // In "sub/... /x" the middle part is only dots and a blank, which counts as empty although real
  // parts stand around it.
  for (const auto& c : cases) {
    EntryPath p = CheckEntryName(c.name);
    EXPECT_EQ(p.refusal, c.refusal) << c.name;
    EXPECT_TRUE(p.components.empty()) << c.name;
  }
}

}  // namespace
}  // namespace unpacker
