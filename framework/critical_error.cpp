/*
 * Turns a DOS critical error into a one-line question and waits for the user's choice.
 * InitSysError registers SystemError with the DOS layer, and DoneSysError clears the handler
 * again. When called, SystemError takes its wording from CriticalErrorText, paints it over the
 * bottom row of an active framework screen, reads keys straight from the BIOS and restores the row
 * before it returns.
 */
#include "framework/critical_error.h"

#include <array>
#include <string_view>
#include <vector>

#include "framework/draw_buffer.h"
#include "framework/palette.h"
#include "framework/screen.h"
#include "pc/bios/keyboard.h"

namespace fw {

namespace {
// Indexed by the error code, so the order matters: code 2 is the drive that is not ready.
constexpr std::array<std::string_view, 16> kTexts = {
    "Disk is write-protected in drive %c",
    "Critical disk error on drive %c",
    "Disk is not ready in drive %c",
    "Critical disk error on drive %c",
    "Data integrity error on drive %c",
    "Critical disk error on drive %c",
    "Seek error on drive %c",
    "Unknown media type in drive %c",
    "Sector not found on drive %c",
    "Printer out of paper",
    "Write fault on drive %c",
    "Read fault on drive %c",
    "Hardware failure on drive %c",
    "Bad memory image of FAT detected",
    "Device access error",
    "Insert diskette in drive %c",
};
constexpr std::string_view kChoice = "~Enter~ Retry  ~Esc~ Cancel";
}  // namespace

std::string CriticalErrorText(int code, int drive) {
  // A code outside the table gets the general text of entry 1.
  std::string_view t = code >= 0 && code < static_cast<int>(kTexts.size())
                           ? kTexts[static_cast<std::size_t>(code)]
                           : kTexts[1];
  std::string s(t);
  // Drive 2 turns %c into C; a negative drive counts as A. Texts without %c stay as they are.
  if (auto p = s.find("%c"); p != std::string::npos)
    s.replace(p, 2, 1, static_cast<char>('A' + (drive >= 0 ? drive : 0)));
  return s;
}

pc::CriticalAction SystemError(int code, int drive) {
  bool mono = AppPalette == apMonochrome;
  uint8_t normal = mono ? 0x70 : 0x4F, hot = mono ? 0x7F : 0x4E;
  bool own_screen = screen::Active();
  int y = (own_screen ? screen::Rows() : 25) - 1;
  TDrawBuffer b;
  b.MoveChar(0, ' ', normal, screen::kColumns);
  b.MoveStr(1, CriticalErrorText(code, drive), normal);
  b.MoveCStr(screen::kColumns - 1 - CStrLen(kChoice), kChoice,
             static_cast<uint16_t>(hot << 8 | normal));
  std::vector<uint16_t> saved;
  if (own_screen) {
    uint16_t* row = screen::Row(y);
    // The row must be copied before the message overwrites it, since it is put back from here.
    saved.assign(row, row + screen::kColumns);
    std::copy(b.data(), b.data() + screen::kColumns, row);
    screen::MarkChanged();
    screen::Flush();
  }
  pc::CriticalAction answer = pc::CriticalAction::kFail;
  for (;;) {
    if (!pc::bios::KeyWaiting()) continue;
    uint16_t k = pc::bios::ReadKey();
    if ((k & 0xFF) == 0x0D) {
      answer = pc::CriticalAction::kRetry;
      break;
    }
    // Esc leaves the answer at kFail; keys other than Enter and Esc are read and dropped.
    if ((k & 0xFF) == 0x1B) break;
  }
  if (own_screen) {
    std::copy(saved.begin(), saved.end(), screen::Row(y));
    screen::MarkChanged();
    screen::Flush();
  }
  return answer;
}

void InitSysError() { pc::dos::SetCriticalErrorHandler(SystemError); }
void DoneSysError() { pc::dos::SetCriticalErrorHandler(nullptr); }

}  // namespace fw
