// CopyFile on the machine's disks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "screenlib/tests/probe_machine.h"

namespace screenlib::testing {
namespace {

using pc::testing::TestMachine;

// Each byte is computed from its position, so a source and the expected target can be built
// separately from the size alone.
std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(PatternByte(i));
  return s;
}

// The exit code tells little about the copy: the probe returns 0 whenever CopyFile returns, so the
// tests look at the files too.
int Copy(TestMachine& m, const std::string& from, const std::string& to) {
  return m.Run("screenlib-copy", {from, to}, "", Timeout()).exit_code;
}

TEST(CopyFile, TargetBecomesACopyOfTheSource) {
  struct Case {
    std::size_t size;
    // A longer old target shows that its tail goes: 20000 bytes replaced by 12345 must leave
    // exactly 12345. An empty source must likewise leave an empty file, not the old 100 bytes.
    std::size_t old_target;  // an existing target of this size; 0: none
  } cases[] = {{0, 0}, {12345, 0}, {5000, 0}, {12345, 20000}, {0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    TestMachine m(Fast());
    m.WriteFile("C:\\QUELLE.DAT", Bytes(c.size));
    if (c.old_target) m.WriteFile("C:\\TEMP\\ZIEL.DAT", std::string(c.old_target, 'z'));
    ASSERT_EQ(Copy(m, "C:\\QUELLE.DAT", "C:\\TEMP\\ZIEL.DAT"), 0);
    ASSERT_TRUE(m.Exists("C:\\TEMP\\ZIEL.DAT"));
    EXPECT_EQ(m.ReadFile("C:\\TEMP\\ZIEL.DAT"), Bytes(c.size));
  }
}

// The source has to be found before the target is created, because creating would empty an
// existing backup or leave a new empty file.
TEST(CopyFile, MissingSourceKeepsTheTarget) {
  TestMachine m(Fast());
  m.WriteFile("C:\\AUTOEXEC.BAK", "@ECHO OFF\r\n");
  EXPECT_EQ(Copy(m, "C:\\FEHLT.BAT", "C:\\AUTOEXEC.BAK"), 0);
  EXPECT_EQ(m.ReadFile("C:\\AUTOEXEC.BAK"), "@ECHO OFF\r\n");
  EXPECT_EQ(Copy(m, "C:\\FEHLT.BAT", "C:\\NEU.BAK"), 0);
  EXPECT_FALSE(m.Exists("C:\\NEU.BAK"));
}

TEST(CopyFile, ReadOnlySourcesAreCopied) {
  HostDir a;
  pc::NewMachineOptions o;
  o.drives = {a.Drive('A', "readonly")};
  TestMachine m(Fast(o));
  m.WriteFile("A:\\INSTALL.EXE", Bytes(7000));
  m.WriteFile("C:\\NURLESEN.DAT", Bytes(300));
  namespace fs = std::filesystem;
  // Without owner write permission on the host the file is read-only to the machine, so the copy
  // succeeds only if the source can be opened without write access.
  fs::permissions(m.HostPath("C:\\NURLESEN.DAT"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(Copy(m, "A:\\INSTALL.EXE", "C:\\TEMP\\INSTALL.EXE"), 0);
  EXPECT_EQ(m.ReadFile("C:\\TEMP\\INSTALL.EXE"), Bytes(7000)) << "write-protected disk";
  EXPECT_EQ(Copy(m, "C:\\NURLESEN.DAT", "C:\\TEMP\\KOPIE.DAT"), 0);
  EXPECT_EQ(m.ReadFile("C:\\TEMP\\KOPIE.DAT"), Bytes(300)) << "read-only attribute";
}

TEST(CopyFile, OntoItselfKeepsTheFile) {
  TestMachine m(Fast());
  m.WriteFile("C:\\MENU.INI", Bytes(999));
  // The names differ in case but mean one file. Creating the target first would empty the source
  // before a byte of it was read.
  EXPECT_EQ(Copy(m, "C:\\MENU.INI", "c:\\menu.ini"), 0);
  EXPECT_EQ(m.ReadFile("C:\\MENU.INI"), Bytes(999));
}

// Nothing half-done is left: a copy that does not fit is removed, also when
// it replaced an older file (creating the target emptied that already).
TEST(CopyFile, FullTargetDiskStopsSilentlyAndLeavesNoPartOfTheTarget) {
  // With 8000 bytes free a part of the 20000 fits before the disk is full; with none free the
  // first data already fails.
  for (const char* free : {"free=8000", "free=0"}) {
    SCOPED_TRACE(free);
    MachineWithD w(free);
    TestMachine& m = w.m;
    m.WriteFile("C:\\GROSS.DAT", Bytes(20000));
    m.WriteFile("D:\\ALT.DAT", "alt");
    EXPECT_EQ(Copy(m, "C:\\GROSS.DAT", "D:\\GROSS.DAT"), 0);
    EXPECT_FALSE(m.Exists("D:\\GROSS.DAT"));
    // The old file is lost as well: an incomplete copy is not left under its name.
    EXPECT_EQ(Copy(m, "C:\\GROSS.DAT", "D:\\ALT.DAT"), 0);
    EXPECT_FALSE(m.Exists("D:\\ALT.DAT"));
  }
}

}  // namespace
}  // namespace screenlib::testing
