/*
 * Checks the parts of the built-in commands that need no machine: the lookup of a command word,
 * the name patterns and path parts that file commands work with, and the search for /C in a
 * command tail. The tests call these functions directly with tables of inputs and results, and no
 * command is run.
 */
#include "outside/command/builtins/builtins.h"

#include <gtest/gtest.h>

#include "outside/command/builtins/name_pattern.h"
#include "outside/command/shell.h"

namespace command_processor {
namespace {

TEST(Builtins, AreFoundWithoutRegardToCaseAndRunIntoBackslashOrDot) {
  struct Case {
    const char* command;
    const char* arguments;
    builtins::Command run;
    const char* passed;
  } cases[] = {
      {"cd", " MENU", builtins::Cd, " MENU"}, {"CD\\", "", builtins::Cd, "\\"},
      {"cd..", "", builtins::Cd, ".."},       {"Echo.", "", builtins::Echo, "."},
      {"chdir", "\\x", builtins::Cd, "\\x"},  {"ERASE", " a", builtins::Del, " a"},
      {"del", " x", builtins::Del, " x"},     {"type", " f", builtins::Type, " f"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto found = builtins::Find(c.command, c.arguments);
    ASSERT_TRUE(found);
    // Comparing the functions shows that chdir runs the same command as cd, and erase the same as
    // del.
    EXPECT_EQ(found->run, c.run);
    EXPECT_EQ(found->arguments, c.passed);
  }
  // Shell::Execute asks Find before it searches for a program, so a word such as cdx that Find
  // claimed by mistake could never start a program of that name.
  for (const char* program : {"C:\\TEMP\\unzip.exe", "cdx", "command", "menu.exe", "D:"})
    EXPECT_FALSE(builtins::Find(program, "")) << program;
}

TEST(Builtins, NamePatternsFollowDos) {
  struct Case {
    const char* name;
    const char* pattern;
    const char* result;
  } cases[] = {
      {"MENU.INI", "*.BAK", "MENU.BAK"}, {"MENU.INI", "NEW.*", "NEW.INI"},
      {"MENU.INI", "*", "MENU.INI"},     {"MENU.INI", "*.*", "MENU.INI"},
      {"A1.TXT", "B?.DOC", "B1.DOC"},    {"README", "*.TXT", "README.TXT"},
      {"X.TXT", "Y.TXT", "Y.TXT"},       {"X.TXT", "Y", "Y"},
  };
  // In B?.DOC the B replaces the A of A1 and the ? keeps the 1, which gives B1.DOC. The pattern Y
  // has no dot and drops the extension, while * alone keeps the whole name.
  for (const auto& c : cases) EXPECT_EQ(builtins::ApplyNamePattern(c.name, c.pattern), c.result);
}

TEST(Builtins, PathPartsOfPatterns) {
  EXPECT_EQ(builtins::DirectoryPart("D:\\MENU\\*.TXT"), "D:\\MENU\\");
  EXPECT_EQ(builtins::DirectoryPart("D:*.TXT"), "D:");
  EXPECT_EQ(builtins::DirectoryPart("*.TXT"), "");
  EXPECT_TRUE(builtins::EndsInDirectory("D:"));
  EXPECT_TRUE(builtins::EndsInDirectory("D:\\MENU\\"));
  EXPECT_FALSE(builtins::EndsInDirectory("D:\\MENU"));
}

TEST(Shell, TakesTheCommandAfterSlashCInEitherCase) {
  EXPECT_EQ(CommandOfTail(" /C cd\\").value_or("<none>"), "cd\\");
  EXPECT_EQ(CommandOfTail("/c type X >prn").value_or("<none>"), "type X >prn");
  // The slash of /E:512 is passed over, and the command may follow /C without a blank.
  EXPECT_EQ(CommandOfTail("/E:512 /Ccd..").value_or("<none>"), "cd..");
  // The scan returns at the first /C, so the later a/c stays part of the command.
  EXPECT_EQ(CommandOfTail("/C echo a/c b").value_or("<none>"), "echo a/c b");
  EXPECT_FALSE(CommandOfTail(""));
  EXPECT_FALSE(CommandOfTail(" /P"));
}

}  // namespace
}  // namespace command_processor
