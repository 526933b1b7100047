/*
 * Holds the sayings as code page 437 text and hands them out by number as views. The conversion
 * leaves one byte per character, umlauts included, so a caller can type a saying byte by byte and
 * count columns by its size.
 */
#include "savers/sayings.h"

#include <array>

#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"

namespace savers {

namespace {
using namespace pc::literals;

// SUPPORT_PHONE is the build setting of that name (12 characters).
constexpr auto kHotline = "Hotline :  " SUPPORT_PHONE "   │  18.00 - 22.00"_cp437;
constexpr auto k2 = "Wo ein Windows ist, ist auch ein Solitär!"_cp437;
constexpr auto k3 = "Kräht der Maulwurf auf dem Dach, liegt der Hahn vor lachen flach"_cp437;
constexpr auto k4 = "Handschellen sind das beste Abführmittel"_cp437;
constexpr auto k5 = "Ich habe ein Haar auf der Brust. Ich bin ein Bär!"_cp437;
constexpr auto k6 = "Nonsense ist der Sieg des Geistes über die Vernunft !"_cp437;
constexpr auto k7 = "Alles im Leben geht natürlich zu, nur meine Hose nicht"_cp437;
constexpr auto k8 = "Es gibt viel zu tun, tauchen wir unter"_cp437;
constexpr auto k9 = "Die schönste aller Neider : Miss Gunst"_cp437;
constexpr auto k10 = "Es gibt nur einen Weg zur Lunge ..... und der muss geteert werden !!!"_cp437;
constexpr auto k11 = "Der schönste Feiertag ist der Knutsch und Knettag"_cp437;
constexpr auto k12 = "Gibst du dem Opi Opium, bringt Opium den Opi um"_cp437;

// Table strings hold at most 255 characters.
constexpr std::size_t kSayingCapacity = 255;

// Built on the first call and kept until the program ends, so the views Saying returns stay valid.
// The order of the entries is the numbering: saying n stands at index n - 1.
const std::array<pc::PString<kSayingCapacity>, kSayingCount>& Table() {
  static const std::array<pc::PString<kSayingCapacity>, kSayingCount> table = {
      kHotline.view(), k2.view(), k3.view(), k4.view(),  k5.view(),  k6.view(),
      k7.view(),       k8.view(), k9.view(), k10.view(), k11.view(), k12.view()};
  return table;
}
}  // namespace

std::string_view Saying(int number) {
  // A number outside 1 to 12 gives an empty view instead of reading past the table.
  if (number < 1 || number > kSayingCount) return {};
  return Table()[static_cast<std::size_t>(number - 1)].view();
}

}  // namespace savers
