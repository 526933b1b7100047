/*
 * Checks the two text steps behind batch files without a machine: filling in the % marks of a
 * line, with variables from a lambda, and finding a label among the lines of a file.
 */
#include "outside/command/batch.h"

#include <gtest/gtest.h>

namespace command_processor {
namespace {

TEST(Batch, ExpandsParametersVariablesAndPercent) {
  auto params = BatchParameters("MENU", " one,two  three");
  // Only TEMP has a value, so %UNSET% in the cases expands to nothing.
  auto env = [](std::string_view name) { return name == "TEMP" ? std::string("C:\\TEMP") : ""; };
  struct Case {
    const char* line;
    const char* expanded;
  } cases[] = {
      {"echo %0 %1 %2 %3 %4.", "echo MENU one two three ."},
      {"copy x %TEMP%\\y", "copy x C:\\TEMP\\y"},
      {"echo 100%%", "echo 100%"},
      {"echo %UNSET%x", "echo x"},
      {"echo 50% off", "echo 50 off"},
      {"echo %", "echo "},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandBatchLine(c.line, params, env), c.expanded) << c.line;
}

TEST(Batch, FindsLabelsOnEightCharactersWithoutRegardToCase) {
  std::vector<std::string> lines = {"@echo off", ":start", "  :LongLabelName rest", ":end"};
  EXPECT_EQ(FindLabel(lines, "START"), 1u);
  EXPECT_EQ(FindLabel(lines, ":end"), 3u);
  EXPECT_EQ(FindLabel(lines, "longlabe"), 2u);
  // The name asked for differs from the label only after LONGLABE, and eight characters are all
  // that count.
  EXPECT_EQ(FindLabel(lines, "LongLabelOther"), 2u);
  EXPECT_FALSE(FindLabel(lines, "missing"));
  EXPECT_FALSE(FindLabel(lines, ""));
}

}  // namespace
}  // namespace command_processor
