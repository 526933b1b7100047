// The library's tables: messages, titles, adapters; the shell tail and the
// processor cache.
#include <gtest/gtest.h>

#include <string>

#include "pc/dos/dir.h"
#include "pc/machine/cp437.h"
#include "pc/machine/process.h"
#include "pc/testing/scoped_process.h"
#include "screenlib/dos_command.h"
#include "screenlib/messages.h"
#include "screenlib/screen.h"

namespace screenlib {
namespace {

// The number is right-aligned in four columns, so 6 gets three spaces and 1004 none. Zero,
// negative numbers and anything of five digits have no title at all.
TEST(MessageTitle, KindAndNumberInFourCharacters) {
  struct Case {
    int number;
    const char* title;
  } cases[] = {
      {6, "Fehler Nr. #   6"},
      {99, "Fehler Nr. #  99"},
      {111, "Warnung Nr. # 111"},
      {202, "Warnung Nr. # 202"},
      {1004, "Meldung Nr. #1004"},
      {9999, "Meldung Nr. #9999"},
      {0, ""},
      {-3, ""},
      {10000, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageTitle(c.number), c.title) << c.number;
}

// The set decides which numbers are known: 111 has a text for kAll and kHelpView but is unknown
// for kSavers. A number without a text gives "Unbekannter Fehler", never an empty string. In the
// last case 65536 + 6 wraps to 6 and finds that message.
TEST(MessageText, RowsPerProgram) {
  pc::testing::ScopedProcess process;
  struct Case {
    int number;
    MessageSet set;
    const char* text;  // UTF-8
  } cases[] = {
      {2, MessageSet::kAll, "Wichtige Dateien fehlen ! Programm wird beendet."},
      {111, MessageSet::kAll, "Datenträger hat zu wenig Speicher. Bitte anderes Laufwerk wählen."},
      {111, MessageSet::kHelpView,
       "Datenträger hat zu wenig Speicher. Bitte anderes Laufwerk wählen."},
      {111, MessageSet::kSavers, "Unbekannter Fehler"},
      {120, MessageSet::kAll, "Der 25 Zeilen Modus unterstützt nicht die angeforderten Werte."},
      {121, MessageSet::kHelpView, "Unbekannter Fehler"},
      {122, MessageSet::kSavers, "Unbekannter Fehler"},
      {1005, MessageSet::kSavers, "Laufwerk ist ein 3½\" HD Diskettenlaufwerk."},
      {413, MessageSet::kAll, "Collection-Index außerhalb des gültigen Bereichs."},
      {5, MessageSet::kAll, "Unbekannter Fehler"},
      {1004, MessageSet::kAll, "Unbekannter Fehler"},
      {0, MessageSet::kAll, "Unbekannter Fehler"},
      {104, MessageSet::kAll, "Schreibschutz auf LW C:"},
      {65536 + 6, MessageSet::kAll, "Programm erfordert eine Maus"},  // a 16-bit number
  };
  for (const Case& c : cases)
    EXPECT_EQ(pc::cp437::ToUtf8Text(MessageText(c.number, c.set)), c.text) << c.number;
  // Without a set, MessageText must behave as with kAll.
  EXPECT_EQ(MessageText(111), MessageText(111, MessageSet::kAll)) << "this program links all";
}

// Sizes are counted in code page 437, one byte a character, so 67 is also the width in columns. A
// new text that is longer fails here, which is the sign to check the area saved under the message
// box before raising the number.
TEST(MessageText, LongestTextFitsTheSavedArea) {
  pc::testing::ScopedProcess process;
  std::size_t longest = 0;
  // Starting below zero and running through every four-digit number also covers the fallback text
  // for unknown numbers.
  for (int n = -10; n < 10000; ++n)
    longest = std::max(longest, MessageText(n, MessageSet::kAll).size());
  EXPECT_EQ(longest, 67u);
}

// The colour flag is not simply "can show colours": CGA counts as false, like the monochrome
// adapters. Code 00h has a name of its own, while codes outside the list, such as 03h and FFh,
// share the unknown manufacturer.
TEST(AdapterFor, DisplayCombinationCodes) {
  struct Case {
    uint8_t code;
    const char* name;
    bool colour;
  } cases[] = {
      {0x00, "Unbekannte Karte", false},
      {0x01, "MDA", false},
      {0x02, "CGA", false},
      {0x04, "EGA", true},
      {0x05, "EGA", true},
      {0x06, "PGA", true},
      {0x07, "VGA Monochrom", false},
      {0x08, "VGA", true},
      {0x0A, "MCGA Digital", true},
      {0x0B, "MCGA Monochrom", false},
      {0x0C, "MCGA", true},
      {0x03, "Unbekannter Hersteller", false},
      {0xFF, "Unbekannter Hersteller", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdapterFor(c.code).name, c.name) << int(c.code);
    EXPECT_EQ(AdapterFor(c.code).colour, c.colour) << int(c.code);
  }
}

// "/C " takes 3 of the 255 characters a Pascal string can hold, which leaves 252 for the command.
// Of 300 characters the last 48 are dropped without an error.
TEST(ShellTail, SlashCAndTheCommandCutTo255) {
  EXPECT_EQ(ShellTail("cd\\"), "/C cd\\");
  EXPECT_EQ(ShellTail(std::string(300, 'x')), "/C " + std::string(252, 'x'));
}

TEST(CpuType, MeasuredOnceAndCached) {
  pc::NewMachineOptions o;
  o.cpu_class = 7;
  pc::testing::ScopedProcess process(o);
  // CpuCache is global and may already be filled by an earlier test, so it is reset to force a
  // measurement.
  CpuCache = kCpuNotMeasured;
  EXPECT_EQ(CpuType(), 7);
  // The machine now claims another class; getting 7 again shows that the second call did not
  // measure.
  pc::State().bios.cpu_class = 3;
  EXPECT_EQ(CpuType(), 7);
  EXPECT_EQ(CpuCache, 7);
}

}  // namespace
}  // namespace screenlib
