/*
 * Builds the two dialogs from shared helpers for input fields and for the button pair. Each
 * function returns a new dialog that the caller has to run and destroy.
 */
#include "text/search_dialogs.h"

#include "pc/machine/cp437.h"
#include "text/commands.h"

namespace text {

using namespace fw;
using namespace pc::literals;

namespace {

// An input line of 80 characters with its label and history button.
void InsertField(TDialog* d, int y, int right, std::string_view label, int labelRight,
                 uint8_t history) {
  // Made first because the label and the history button both need its pointer. With right = 32 the
  // line takes columns 3 to 31 and the history button 32 to 34.
  auto* line = new TInputLine(TRect(3, y, right, y + 1), 80);
  d->Insert(line);
  d->Insert(new TLabel(TRect(2, y - 1, labelRight, y), label, line));
  d->Insert(new THistory(TRect(right, y, right + 3, y + 1), line, history));
}

// The buttons share the edge cancelLeft: 10, 23, 36 makes both 13 columns wide.
void InsertButtons(TDialog* d, int y, int okLeft, int cancelLeft, int cancelRight) {
  d->Insert(new TButton(TRect(okLeft, y, cancelLeft, y + 2), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(cancelLeft, y, cancelRight, y + 2), "Abbrechen", cmCancel, bfNormal));
}

}  // namespace

TDialog* MakeSearchDialog() {
  auto* d = new TDialog(TRect(0, 0, 38, 12), "Text suchen");
  // The dialog is centred, so its rectangle matters only for its size.
  d->options |= ofCentered;
  InsertField(d, 3, 32, "~S~uche nach", 15, kFindHistory);
  d->Insert(new TCheckBoxes(TRect(3, 5, 35, 7),
                            {"~G~ross/Kleinschreibung", "~N~ur ganze Wörter"_cp437.str()}));
  InsertButtons(d, 9, 10, 23, 36);
  d->SelectNext(Direction::kForward);
  return d;
}

TDialog* MakeReplaceDialog() {
  auto* d = new TDialog(TRect(0, 0, 40, 16), "Text ersetzen");
  d->options |= ofCentered;
  // Uses the same history list as the search dialog, so the two share their entries.
  InsertField(d, 3, 34, "~S~uchen nach", 15, kFindHistory);
  InsertField(d, 6, 34, "~E~rsetzen durch", 19, kReplaceHistory);
  d->Insert(new TCheckBoxes(TRect(3, 8, 37, 12),
                            {"~G~ross/Kleinschreibung", "~N~ur ganze Wörter"_cp437.str(),
                             "~M~it Bestätigung"_cp437.str(), "~A~lles ersetzen"}));
  InsertButtons(d, 13, 14, 25, 38);
  d->SelectNext(Direction::kForward);
  return d;
}

}  // namespace text
