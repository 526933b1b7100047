/*
 * Calls ParseOptions with argument lists and checks the Options it returns. A wrong command line
 * is reported as text in error, which stays empty when the arguments are good, so a caller has to
 * look at error first.
 */
#include "outside/unzip/options.h"

#include <gtest/gtest.h>

namespace unpacker {
namespace {

TEST(Options, ReadTheCommandLinesInstallGives) {
  Options list = ParseOptions({"-@install.lst", "D:\\MENU\\MENU.ZIP"});
  EXPECT_EQ(list.error, "");
  EXPECT_EQ(list.list_file.value_or(""), "install.lst");
  EXPECT_FALSE(list.extract);
  EXPECT_EQ(list.archive, "D:\\MENU\\MENU.ZIP");

  Options extract = ParseOptions({"-e", "-o", "D:\\MENU\\MENU.ZIP"});
  EXPECT_EQ(extract.error, "");
  EXPECT_TRUE(extract.extract);
  EXPECT_TRUE(extract.overwrite);
  EXPECT_FALSE(extract.list_file);

  // Letters may share one dash and come in either case; an archive without options means
  // extracting.
  Options joined = ParseOptions({"-EO", "X.ZIP"});
  EXPECT_TRUE(joined.extract && joined.overwrite);
  EXPECT_TRUE(ParseOptions({"X.ZIP"}).extract);
}

TEST(Options, TellWhatIsWrong) {
  EXPECT_EQ(ParseOptions({"-e"}).error, "no archive given");
  EXPECT_EQ(ParseOptions({"-x", "A.ZIP"}).error, "unknown option -x");
  EXPECT_EQ(ParseOptions({"-@", "A.ZIP"}).error, "-@ needs the name of the list file");
  EXPECT_EQ(ParseOptions({"A.ZIP", "B.ZIP"}).error, "only one archive can be given");
}

}  // namespace
}  // namespace unpacker
