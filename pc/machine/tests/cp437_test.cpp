/*
 * Checks the conversions between UTF-8 and code page 437, at compile time and at run time, and the
 * case rules for its letters. Expected bytes are split into adjacent literals where a following
 * letter such as "b" would be read as part of the hex escape.
 */
#include "pc/machine/cp437.h"

#include <gtest/gtest.h>

namespace {
using namespace pc::literals;

TEST(Cp437, LiteralsBecomeCodePageBytesAtCompileTime) {
  constexpr auto text = "Überprüfe ä ß │ ▓ √"_cp437;
  EXPECT_EQ(text.view(),
            "\x9A"
            "berpr\x81"
            "fe \x84 \xE1 \xB3 \xB2 \xFB");
  static_assert("Öffnen"_cp437.size == 6);
}

TEST(Cp437, GlyphsShowControlCodesAsPictures) {
  // The length is given because the text ends in a zero byte, which shows as a space.
  EXPECT_EQ(pc::cp437::ToUtf8Glyphs(std::string("\x01\x18\x19\xDB\x00", 5)), "☺↑↓█ ");
  EXPECT_EQ(pc::cp437::ToUtf8Text("a\r\n\x84"), "a\r\nä");
}

TEST(Cp437, Utf8OutsideTheCodePageIsReplaced) {
  EXPECT_EQ(pc::cp437::FromUtf8("a€b"), "a?b");
  EXPECT_EQ(pc::cp437::FromUtf8("Größe"),
            "Gr\x94\xE1"
            "e");
}

TEST(Cp437, UpperCaseFollowsTheDosCountryTable) {
  EXPECT_EQ(pc::cp437::ToUpper("menu.ini \x84\x94\x81"), "MENU.INI \x8E\x99\x9A");
  EXPECT_TRUE(pc::cp437::EqualsIgnoreCase("Hilfe.SCR", "hilfe.scr"));
  EXPECT_FALSE(pc::cp437::EqualsIgnoreCase("hilfe", "hilfe2"));
}

}  // namespace
