/*
 * Turns a message number into the text and the title of its box. The texts lie in one constant
 * table, converted to CP437 at compile time, and each row carries bits for the program sets that
 * leave it out. MessageText searches that table for a given set, by default the one linked into
 * the program, while MessageTitle works from the number's range alone and never looks at the
 * table. A number can therefore have a title and still get the unknown-error text.
 */
#include "screenlib/messages.h"

#include <array>
#include <cstdint>
#include <string>

#include "pc/dos/dir.h"
#include "pc/machine/cp437.h"

namespace screenlib {

namespace {

// The literal is a template argument, so the conversion happens during compilation and the result
// has static storage. That is what lets a row hold a mere view of its text.
template <pc::cp437::Utf8Literal S>
inline constexpr auto kText = pc::cp437::Convert<S>();

// Programs that leave a row out.
namespace absent {
// The values are single bits, so one row can be absent from several sets at once; a further set
// would need the next free bit, 4.
inline constexpr uint8_t kNone = 0;
inline constexpr uint8_t kHelpView = 1;
inline constexpr uint8_t kSavers = 2;
}  // namespace absent

// One table entry. A number should occur once, since the search stops at the first row that
// matches and is present in the set.
struct MessageRow {
  int number;
  std::string_view text;  // CP437
  // Left out in most rows, which makes them part of every set.
  uint8_t absent_in = absent::kNone;
};

constexpr uint8_t kNotInSavers = absent::kSavers;
// 1 | 2 gives 3, so a test against either bit finds the row absent.
constexpr uint8_t kNotInLibraryPrograms = absent::kHelpView | absent::kSavers;

// The inch sign of 1005-1009 is the plain double quote.
constexpr std::array kMessages = {
    MessageRow{1, kText<"Datei nicht kompatibel mit den benutzten Dateiformaten">},
    MessageRow{2, kText<"Wichtige Dateien fehlen ! Programm wird beendet.">},
    MessageRow{3, kText<"Programm erfordert einen Farbbildschirm">},
    MessageRow{6, kText<"Programm erfordert eine Maus">},
    MessageRow{12, kText<"Inkompatibler Prozessor">},
    MessageRow{15, kText<"Programm wird eingestellt da Windows aktiv ist.">},
    MessageRow{101, kText<"Kein Maustreiber installiert">},
    MessageRow{102, kText<"Kein SoundBlaster gefunden">},
    MessageRow{103, kText<"Lesefehler von der Diskette/Platte">},
    MessageRow{104, kText<"Schreibschutz auf LW ">},
    MessageRow{105, kText<"Datei nur zum Lesen geöffnet">},
    MessageRow{106, kText<"Datei nur zum Schreiben geöffnet">},
    MessageRow{107, kText<"Warnung WINDOWS ist aktiv. Multitasking wird eingestellt.">},
    MessageRow{108, kText<"Datei existiert bereits.">},
    MessageRow{109, kText<"DOS kann nicht ausgeführt werden">},
    MessageRow{110, kText<"Datei ist Readonly. Nur lesen.">},
    MessageRow{111, kText<"Datenträger hat zu wenig Speicher. Bitte anderes Laufwerk wählen.">,
               kNotInSavers},
    MessageRow{120, kText<"Der 25 Zeilen Modus unterstützt nicht die angeforderten Werte.">,
               kNotInLibraryPrograms},
    MessageRow{121, kText<"Der 28 Zeilen Modus unterstützt nicht die angeforderten Werte.">,
               kNotInLibraryPrograms},
    MessageRow{122, kText<"Der 33 Zeilen Modus unterstützt nicht die angeforderten Werte.">,
               kNotInLibraryPrograms},
    MessageRow{201, kText<"Ungültiger DOS-Funktionscode. (Invalid function number)">},
    MessageRow{202, kText<"Datei nicht gefunden. (File not found)">},
    MessageRow{203, kText<"Pfad nicht gefunden. (Path not found)">},
    MessageRow{204, kText<"Zu viele Dateien geöffnet. (Too many open files)">},
    MessageRow{205, kText<"Zugriff auf Datei verweigert. (File access denied)">},
    MessageRow{206, kText<"Ungültiges Datei-Handle. (Invalid file handle)">},
    MessageRow{212, kText<"Ungültiger Zugriffscode. (Invalid file access code)">},
    MessageRow{215, kText<"Ungültiges Laufwerk. (Invalid drive number)">},
    MessageRow{216, kText<"Aktuelles Verzeichnis kann nicht gelöscht werden.">},
    MessageRow{217, kText<"Umbenennen über Laufwerke hinweg nicht erlaubt.">},
    MessageRow{218, kText<"Keine weiteren Dateien. (No more files)">},
    MessageRow{300, kText<"Lesefehler von Diskette/Platte. (Disk read error)">},
    MessageRow{301, kText<"Schreibfehler auf Diskette/Platte. (Disk write error)">},
    MessageRow{302, kText<"Dateivariable ist keiner Datei zugeordnet.(File not assigned)">},
    MessageRow{303, kText<"Datei nicht geöffnet. (File not open)">},
    MessageRow{304, kText<"Datei nicht für Eingabe geöffnet. (File not open for input)">},
    MessageRow{305, kText<"Datei nicht für Ausgabe geöffnet. (File not open for output)">},
    MessageRow{306, kText<"Ungültiges numerisches Format. (Invalid numeric format)">},
    MessageRow{350, kText<"Diskette ist schreibgeschützt. (Disk is write-protected)">},
    MessageRow{351, kText<"Peripheriegerät nicht bekannt/nicht angeschlossen.">},
    MessageRow{352, kText<"Laufwerk nicht bereit. (Drive not ready)">},
    MessageRow{354, kText<"CRC-Fehler in Daten. (CRC error in data)">},
    MessageRow{356, kText<"Seek-Fehler auf Diskette/Platte. (Disk seek error)">},
    MessageRow{357, kText<"Unbekanntes Sektorformat. (Unknown media type)">},
    MessageRow{358, kText<"Sektor nicht gefunden. (Sector Not Found)">},
    MessageRow{359, kText<"Drucker hat kein Papier. (Printer out of paper)">},
    MessageRow{360, kText<"Fehler beim Schreiben auf Peripheriegerät.">},
    MessageRow{361, kText<"Fehler beim Lesen von einem Peripheriegerät.">},
    MessageRow{362, kText<"Hardware-Fehler. (Hardware failure)">},
    MessageRow{400, kText<"Division durch Null. (Division by zero)">},
    MessageRow{401, kText<"Bereichsüberschreitung. (Range check error)">},
    MessageRow{402, kText<"Stack-Überlauf. (Stack overflow error)">},
    MessageRow{403, kText<"Heap-Überlauf. (Heap overflow error)">},
    MessageRow{404, kText<"Ungültige Zeiger-Operation. (Invalid pointer operation)">},
    MessageRow{405, kText<"Überlauf bei Gleitkomma-Operation. (Floating point overflow)">},
    MessageRow{406, kText<"Unterlauf bei Gleitkomma-Operation. (Floating point underflow)">},
    MessageRow{407, kText<"Fehler bei Gleitkomma-Operation. (Invalid floating point operation)">},
    MessageRow{408, kText<"Overlay-Manager nicht installiert. (Overlay manager not installed)">},
    MessageRow{409, kText<"Lesefehler bei Overlay-Datei. (Overlay file read error)">},
    MessageRow{410, kText<"Objekt nicht initialisiert. (Object not initialized)">},
    MessageRow{411, kText<"Aufruf einer abstrakten Methode. (Call to abstract method)">},
    MessageRow{412, kText<"Fehler bei Stream-Registrierung. (Stream registration error)">},
    MessageRow{413, kText<"Collection-Index außerhalb des gültigen Bereichs.">},
    MessageRow{414, kText<"Collection-Überlauf. (Collection overflow error)">},
    MessageRow{415, kText<"Arithmetik-Überlauf. (Arithmetic overflow error)">},
    MessageRow{416, kText<"Allgemeiner Schutzfehler. (General Protection fault)">},
    MessageRow{1001, kText<"Laufwerk wurde als CD-ROM erkannt.">},
    MessageRow{1002, kText<"Laufwerk wurde als MO-LW erkannt.">},
    MessageRow{1003, kText<"Laufwerk wurde als Netzwerk erkannt.">},
    MessageRow{1005, kText<"Laufwerk ist ein 3½\" HD Diskettenlaufwerk.">},
    MessageRow{1006, kText<"Laufwerk ist ein 3½\" DD Diskettenlaufwerk.">},
    MessageRow{1007, kText<"Laufwerk ist ein 5¼\" HD Diskettenlaufwerk.">},
    MessageRow{1008, kText<"Laufwerk ist ein 5¼\" DD Diskettenlaufwerk.">},
    MessageRow{1009, kText<"Laufwerk ist ein 8\" Diskettenlaufwerk.">},
    MessageRow{1010, kText<"Warnung WINDOWS ist aktiv.">},
};

// The row with this number ends in a blank, ready for the drive that MessageText appends.
constexpr int kWriteProtectNumber = 104;

// Maps a set to the bit tested against absent_in. The enum's own values are 0, 1 and 2 and would
// not serve as independent bits if more were added, hence the explicit mapping.
uint8_t AbsentBit(MessageSet set) {
  switch (set) {
    case MessageSet::kHelpView:
      return absent::kHelpView;
    case MessageSet::kSavers:
      return absent::kSavers;
    // The full set has no bit: masking with kNone gives 0, so no row is skipped.
    case MessageSet::kAll:
      break;
  }
  return absent::kNone;
}

}  // namespace

std::string MessageText(int number) { return MessageText(number, kProgramMessages); }

// Linear search, so the order of the table does not matter. The result is a fresh string, which
// lets the drive be added without touching the constant row.
std::string MessageText(int number, MessageSet set) {
  // Keeps the low 16 bits as a signed number: 65640 becomes 104 and finds the write-protect row.
  // MessageTitle does the same, so text and title agree on the number.
  number = static_cast<int16_t>(number);
  for (const MessageRow& row : kMessages) {
    // Row 111 carries bit 2: for kSavers 2 & 2 is not 0 and the row is passed over, for kHelpView
    // 2 & 1 is 0 and it is used. A row passed over this way ends in the unknown-error text, just
    // like a number that has no row.
    if (row.number != number || (row.absent_in & AbsentBit(set))) continue;
    std::string text(row.text);
    if (number == kWriteProtectNumber) {
      // The drive letter and colon of the current directory.
      auto dir = pc::dos::CurrentDirectory();
      // If the directory cannot be read, the text is still returned, just without a drive.
      if (dir) text += dir->substr(0, 2);
    }
    return text;
  }
  return std::string(kUnknownMessage);
}

// Chooses the kind of message by range: 6 is a Fehler, 202 a Warnung, 1005 a Meldung. ShowMessage
// draws no window when the result is empty.
std::string MessageTitle(int number) {
  // Wraps before the ranges are tested, so 40000 turns into -25536 and gets no title, while 70000
  // turns into 4464 and counts as a Meldung.
  number = static_cast<int16_t>(number);
  const char* kind = number >= 1 && number <= 99        ? "Fehler Nr. #"
                     : number >= 100 && number <= 999   ? "Warnung Nr. #"
                     : number >= 1000 && number <= 9999 ? "Meldung Nr. #"
                                                        : nullptr;
  if (!kind) return {};
  std::string digits = std::to_string(number);
  // Pads on the left to four characters: 6 gets three blanks, 202 gets one, 1005 none. The
  // subtraction is unsigned, so the size test has to come first. More than four digits cannot
  // occur here, as the ranges end at 9999.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  return kind + digits;
}

}  // namespace screenlib
