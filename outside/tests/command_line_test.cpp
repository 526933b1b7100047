/*
 * Checks how a typed line is taken apart before anything runs: the command word, its arguments,
 * the redirections, the leading @ and the lines that are refused. ParseCommandLine is compared
 * field by field with a table, and Words, which splits arguments, is checked on its own.
 */
#include "outside/command/command_line.h"

#include <gtest/gtest.h>

namespace command_processor {
namespace {

struct LineCase {
  const char* text;
  const char* command;
  const char* arguments;
  const char* input;   // null: none
  const char* output;  // null: none
  bool append;
  bool quiet;
};

TEST(CommandLine, TakesOutRedirectionsAndSplitsTheCommandWord) {
  const LineCase cases[] = {
      {"cd\\", "cd\\", "", nullptr, nullptr, false, false},
      {"cd..", "cd..", "", nullptr, nullptr, false, false},
      {"D:", "D:", "", nullptr, nullptr, false, false},
      {"del D:\\MENU\\MENU.ZIP", "del", " D:\\MENU\\MENU.ZIP", nullptr, nullptr, false, false},
      {"C:\\TEMP\\unzip.exe -e -o D:\\MENU\\MENU.ZIP >nul", "C:\\TEMP\\unzip.exe",
       " -e -o D:\\MENU\\MENU.ZIP ", nullptr, "nul", false, false},
      {"type X.TXT >prn", "type", " X.TXT ", nullptr, "prn", false, false},
      {"echo a>>LOG.TXT b", "echo", " a b", nullptr, "LOG.TXT", true, false},
      {"sort < IN.TXT > OUT.TXT", "sort", "  ", "IN.TXT", "OUT.TXT", false, false},
      {"  @echo off", "echo", " off", nullptr, nullptr, false, true},
      {"dir/w", "dir", "/w", nullptr, nullptr, false, false},
      {"path=C:\\DOS", "path", "=C:\\DOS", nullptr, nullptr, false, false},
      {"", "", "", nullptr, nullptr, false, false},
      {"if exist X echo y >F.TXT", "if", " exist X echo y >F.TXT", nullptr, nullptr, false, false},
  };
  // Blanks around a redirection stay: echo a>>LOG.TXT b leaves " a b". The if line keeps its > in
  // the arguments, because Shell::Execute opens redirections before it runs the command and would
  // otherwise create F.TXT even when the condition is false.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CommandLine line = ParseCommandLine(c.text);
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.arguments, c.arguments);
    EXPECT_EQ(line.input.value_or("<none>"), c.input ? c.input : "<none>");
    EXPECT_EQ(line.output.value_or("<none>"), c.output ? c.output : "<none>");
    EXPECT_EQ(line.append, c.append);
    EXPECT_EQ(line.quiet, c.quiet);
  }
}

TEST(CommandLine, RefusesWhatItCannotRun) {
  // Shell::Execute prints this text and returns before it opens a redirection.
  EXPECT_EQ(ParseCommandLine("echo x >").error, "Syntax error");
  EXPECT_EQ(ParseCommandLine("type x | more").error, "Pipes are not supported");
}

TEST(CommandLine, WordsSplitAtDosDelimitersAndSwitches) {
  EXPECT_EQ(Words(" a,b;c=d\te "), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  // A slash begins a new word and stays in it, so a switch needs no blank before it, whereas the
  // delimiters in the line above vanish.
  EXPECT_EQ(Words("*.TXT/W /p"), (std::vector<std::string>{"*.TXT", "/W", "/p"}));
  EXPECT_TRUE(Words("   ").empty());
}

}  // namespace
}  // namespace command_processor
