/*
 * Checks that ExpandPrompt takes codes in either case, turns $$ into one dollar sign, and drops an
 * unknown code or a lone dollar at the end.
 */
#include "outside/command/prompt.h"

#include <gtest/gtest.h>

namespace command_processor {
namespace {

TEST(Prompt, ExpandsDollarCodes) {
  EXPECT_EQ(ExpandPrompt(kDefaultPrompt, "C:\\"), "C:\\>");
  EXPECT_EQ(ExpandPrompt("$p$g", "D:\\MENU"), "D:\\MENU>");
  EXPECT_EQ(ExpandPrompt("$N$G", "D:\\MENU"), "D>");
  EXPECT_EQ(ExpandPrompt("[$L$B$Q$$]$_x$Z", "C:\\"), "[<|=$]\r\nx");
  EXPECT_EQ(ExpandPrompt("end$", "C:\\"), "end");
}

}  // namespace
}  // namespace command_processor
