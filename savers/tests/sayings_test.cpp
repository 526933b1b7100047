/*
 * Checks Saying for its numbering and lengths, for the exact texts once converted from CP437 to
 * UTF-8, and for the first saying, which is put together around SUPPORT_PHONE. Numbers count from
 * 1, so 0 and 13 have to give an empty text.
 */
#include "savers/sayings.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/machine/cp437.h"

namespace savers {
namespace {

TEST(Sayings, TwelveOfThemTheLongestSixtyNine) {
  std::size_t longest = 0;
  for (int s = 1; s <= kSayingCount; ++s) {
    EXPECT_FALSE(Saying(s).empty()) << s;
    longest = std::max(longest, Saying(s).size());
  }
  EXPECT_EQ(longest, 69u);
  EXPECT_EQ(Saying(10).size(), 69u);
  EXPECT_TRUE(Saying(0).empty());
  EXPECT_TRUE(Saying(13).empty());
}

TEST(Sayings, TextsInCodePage437) {
  const char* const texts[] = {
      nullptr,  // saying 1: below
      "Wo ein Windows ist, ist auch ein Solitär!",
      "Kräht der Maulwurf auf dem Dach, liegt der Hahn vor lachen flach",
      "Handschellen sind das beste Abführmittel",
      "Ich habe ein Haar auf der Brust. Ich bin ein Bär!",
      "Nonsense ist der Sieg des Geistes über die Vernunft !",
      "Alles im Leben geht natürlich zu, nur meine Hose nicht",
      "Es gibt viel zu tun, tauchen wir unter",
      "Die schönste aller Neider : Miss Gunst",
      "Es gibt nur einen Weg zur Lunge ..... und der muss geteert werden !!!",
      "Der schönste Feiertag ist der Knutsch und Knettag",
      "Gibst du dem Opi Opium, bringt Opium den Opi um",
  };
  // Starts at 2 because entry 0 is null; saying s is compared with texts[s - 1].
  for (int s = 2; s <= kSayingCount; ++s)
    EXPECT_EQ(pc::cp437::ToUtf8Text(Saying(s)), texts[s - 1]) << s;
  // Index 38 counts CP437 bytes, one per character.
  EXPECT_EQ(Saying(2)[38], '\x84');  // ä
}

TEST(Sayings, HotlineCarriesThePhoneNumber) {
  const std::string hotline(Saying(1));
  EXPECT_EQ(hotline, std::string("Hotline :  ") + SUPPORT_PHONE + "   \xB3  18.00 - 22.00");
  // Label 11, tail 19, so SUPPORT_PHONE has to be 12 characters long.
  EXPECT_EQ(hotline.size(), 11u + 12u + 19u);
}

}  // namespace
}  // namespace savers
