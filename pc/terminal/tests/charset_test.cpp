/*
 * Checks Charset in both directions, Decode from byte to Unicode and Encode back, and how OfLocale
 * picks a codeset from the environment. The locale test changes LC_ALL for the whole process and
 * puts it back at the end.
 */
#include "pc/terminal/charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pc::terminal {
namespace {

TEST(Charset, ByteCharsetsMapBothWays) {
  struct Case {
    const char* codeset;
    uint8_t byte;
    char32_t unicode;  // 0: none
  };
  const Case cases[] = {
      {"ISO-8859-1", 0xE4, U'ä'},  {"ISO-8859-1", 0xA0, U'\u00A0'}, {"ISO-8859-1", 0x85, 0},
      {"ISO-8859-15", 0xA4, U'€'}, {"KOI8-R", 0xC1, U'а'},          {"ANSI_X3.4-1968", 0xE4, 0},
      {"CP1252", 0x80, U'€'},      {"no such charset", 0xE4, 0},
  };
  for (const Case& c : cases) {
    Charset cs = Charset::Named(c.codeset);
    EXPECT_FALSE(cs.utf8()) << c.codeset;
    EXPECT_EQ(cs.Decode(c.byte), c.unicode) << c.codeset;
    // A byte without a character decodes to 0, which leaves no way back to check.
    if (c.unicode) {
      EXPECT_EQ(cs.Encode(c.unicode), c.byte) << c.codeset;
    }
    // ASCII has to survive even under an unknown codeset name.
    EXPECT_EQ(cs.Encode(U'A'), 'A') << c.codeset;
  }
  // KOI8-R has the box characters, Latin-1 not.
  EXPECT_EQ(Charset::Named("KOI8-R").Encode(U'╔'), 0xA5);
  EXPECT_EQ(Charset::Named("ISO-8859-1").Encode(U'╔'), std::nullopt);
  EXPECT_TRUE(Charset::Named("utf8").utf8());
  EXPECT_TRUE(Charset::Named("UTF-8").utf8());
}

TEST(Charset, TheLocaleNamesTheCodesetEvenWhenNotInstalled) {
  struct Case {
    const char* lc_all;
    const char* name;  // nullptr: UTF-8
  };
  const Case cases[] = {
      {"C.UTF-8", nullptr},
      {"de_DE.ISO-8859-1", "ISO-8859-1"},
      {"de_DE.ISO-8859-15@euro", "ISO-8859-15"},
      {"C", "ANSI_X3.4-1968"},
      {"POSIX", "ANSI_X3.4-1968"},
  };
  const char* old = std::getenv("LC_ALL");
  // Copied before the loop, since setenv may invalidate the pointer getenv returned; old itself is
  // later only tested for null, to tell an unset variable from an empty one.
  std::string saved = old ? old : "";
  for (const Case& c : cases) {
    ::setenv("LC_ALL", c.lc_all, 1);
    Charset cs = Charset::OfLocale();
    if (!c.name) {
      EXPECT_TRUE(cs.utf8()) << c.lc_all;
    } else {
      EXPECT_FALSE(cs.utf8()) << c.lc_all;
      // For example, de_DE.ISO-8859-15@euro must yield ISO-8859-15, with language and modifier cut
      // off.
      EXPECT_EQ(cs.name(), c.name) << c.lc_all;
    }
  }
  if (old)
    ::setenv("LC_ALL", saved.c_str(), 1);
  else
    ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace pc::terminal
