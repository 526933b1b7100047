/*
 * Runs the choice of a file as a loop of confirmations: Valid passes the name line to Apply, which
 * either relists the dialog and keeps it open or settles on a full path and lets it close.
 * ExpandName resolves the text against `directory`, and a successful listing replaces `directory`
 * and, for a mask, `wildCard`. ReadDirectory then brings the list and the info pane to that state.
 * GetData hands out the path that Apply stored, so it is meant to be called after Valid has
 * accepted a name.
 */
#include "framework/dialogs/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "framework/button.h"
#include "framework/dialogs/file_info_pane.h"
#include "framework/dialogs/file_input_line.h"
#include "framework/dialogs/file_list.h"
#include "framework/dialogs/file_names.h"
#include "framework/history.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"

using namespace pc::literals;

namespace fw {

namespace {
constexpr int kNameLength = 79;

// Ends in "\" so that a name or mask can be appended; if the current directory cannot be read, the
// root of C: stands in.
std::string CurrentDirectoryText() {
  auto cwd = pc::dos::CurrentDirectory();
  std::string s = cwd ? *cwd : "C:\\";
  if (s.back() != '\\') s += '\\';
  return s;
}
}  // namespace

TFileDialog::TFileDialog(std::string_view aWildCard, std::string_view aTitle,
                         std::string_view inputName, uint16_t aOptions, uint8_t histId)
    : TDialog(TRect(0, 0, 50, 19), aTitle) {
  options |= ofCentered;

  // Created before its label and history, which both take a pointer to it.
  fileName = new TFileInputLine(TRect(3, 3, 31, 4), kNameLength);
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

  auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(bar);
  fileList = new TFileList(TRect(3, 6, 34, 14), bar);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~D~ateien", fileList));

  struct ButtonSpec {
    uint16_t option;
    std::string_view title;
    uint16_t command;
  };
  static constexpr auto kOpen = " Ö~f~fnen"_cp437;
  static constexpr auto kReplace = "~E~rsetzen"_cp437;
  const ButtonSpec buttons[] = {
      {fdOpenButton, kOpen, cmFileOpen},
      {fdOKButton, "O~K~", cmOK},
      {fdReplaceButton, kReplace, cmFileReplace},
      {fdClearButton, "~C~lear", cmFileClear},
      {0, "Abbruch", cmCancel},
      {fdHelpButton, "Hilfe", cmHelp},
  };
  // Skipped buttons leave no gap, as y moves on only after an insertion: with fdOpenButton and
  // fdHelpButton the three buttons stand at rows 3, 6 and 9.
  int y = 3;
  bool first = true;
  for (const ButtonSpec& b : buttons) {
    // Option 0 marks "Abbruch", which is present whatever the options are.
    if (b.option != 0 && !(aOptions & b.option)) continue;
    Insert(new TButton(TRect(35, y, 47, y + 2), b.title, b.command, first ? bfDefault : bfNormal));
    // The first button inserted is the default, and a double click in the list later sends its
    // command. Without any of the four buttons before it, that is cmCancel.
    if (first) defaultCommand_ = b.command;
    first = false;
    y += 3;
  }

  // The pane must exist before the first listing below, because ReadDirectory writes to it.
  infoPane = new TFileInfoPane(TRect(1, 16, 49, 18));
  Insert(infoPane);
  SelectNext(Direction::kForward);

  // A plain file name also ends up in the fallback, since Apply then returns kFile and has listed
  // nothing.
  if (Apply(CurrentDirectoryText(), aWildCard) != Outcome::kListed) {
    // A mask that cannot be listed falls back to everything here.
    directory = CurrentDirectoryText();
    wildCard = "*.*";
    ReadDirectory();
  }
  fileName->SetText(wildCard);
}

// Fills the pane directly, because the list's own ReadDirectory resets its focus without going
// through FocusItem, which would broadcast the entry. The warning comes last, when the pane
// already shows the new state.
void TFileDialog::ReadDirectory() {
  bool complete = fileList->ReadDirectory(directory, wildCard);
  infoPane->path = directory + wildCard;
  const pc::dos::FoundFile* f = fileList->Focused();
  if (f)
    infoPane->file = *f;
  else
    infoPane->file.reset();
  infoPane->DrawView();
  if (!complete) MessageBox("Zu viele Dateien.", mfWarning | mfOKButton);
}

TFileDialog::Outcome TFileDialog::Apply(std::string_view base, std::string_view text) {
  auto q = ExpandName(base, text);
  if (!q)
    return q.error() == pc::dos::Error::kInvalidDrive ? Outcome::kBadDirectory : Outcome::kBadName;
  if (!q->components.empty() && IsWild(q->components.back())) {
    // The mask is taken off a copy so that Locate is asked about the directory alone.
    pc::dos::QualifiedPath dir = *q;
    std::string mask = dir.components.back();
    dir.components.pop_back();
    auto loc = pc::dos::Locate(dir);
    if (!loc || !loc->exists || !loc->is_directory) return Outcome::kBadDirectory;
    directory = DirectoryText(dir);
    wildCard.clear();
    for (char c : mask) wildCard += UpCase(c);
    ReadDirectory();
    return Outcome::kListed;
  }
  auto loc = pc::dos::Locate(*q);
  if (!loc) return Outcome::kBadDirectory;
  if (loc->exists && loc->is_directory) {
    directory = DirectoryText(*q);
    ReadDirectory();
    return Outcome::kListed;
  }
  // "NAME\" asks for a directory.
  if (!text.empty() && text.back() == '\\') return Outcome::kBadDirectory;
  // The file need not exist: a new name is accepted as well, and existence is left to the caller.
  fullName_ = PathText(*q);
  return Outcome::kFile;
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        EndModal(event.message.command);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // The double click is queued as a command, so it takes the same way as the default button,
    // including the check in Valid.
    TEvent e;
    e.what = evCommand;
    e.message.command = defaultCommand_;
    PutEvent(e);
    ClearEvent(event);
  }
}

// Only the three confirming commands resolve the name; cmCancel and cmFileClear pass without it.
// Calling this can relist the dialog, so it is more than a query.
bool TFileDialog::Valid(uint16_t command) {
  if (!TDialog::Valid(command)) return false;
  if (command != cmOK && command != cmFileOpen && command != cmFileReplace) return true;
  switch (Apply(directory, fileName->data)) {
    case Outcome::kFile:
      return true;
    case Outcome::kListed:
      // Text such as "SUB\*.TXT" shrinks to "*.TXT", as the directory part is now held in
      // `directory`. If the list is selected, FocusItem below broadcasts its first entry, and the
      // name line takes that over instead.
      fileName->SetText(wildCard);
      // Chosen from the list: stay there, on the new list's first entry.
      if ((fileList->state & sfSelected) && fileList->range > 0)
        fileList->FocusItem(0);
      else
        fileName->Select();
      return false;
    case Outcome::kBadName:
      MessageBox("Falscher Dateiname.", mfError | mfOKButton);
      fileName->Select();
      return false;
    case Outcome::kBadDirectory:
      MessageBox("Falsches Laufwerk oder Verzeichnis.", mfError | mfOKButton);
      fileName->Select();
      return false;
  }
  return false;
}

uint16_t TFileDialog::DataSize() { return kNameLength + 1; }

// Writes all 80 bytes of the record: the length, the characters and zeros behind them. While no
// name has been confirmed, the raw text of the name line is used.
void TFileDialog::GetData(void* rec) {
  auto* p = static_cast<uint8_t*>(rec);
  std::string_view name = pc::Cut(fullName_.empty() ? fileName->data : fullName_, kNameLength);
  std::memset(p, 0, kNameLength + 1);
  p[0] = static_cast<uint8_t>(name.size());
  std::memcpy(p + 1, name.data(), name.size());
}

void TFileDialog::SetData(const void* rec) {
  const auto* p = static_cast<const uint8_t*>(rec);
  // The length byte is capped at 79 so that a larger value cannot read beyond the record.
  std::string_view name(reinterpret_cast<const char*>(p + 1), std::min<int>(p[0], kNameLength));
  if (name.empty() || IsWild(name)) return;
  fileName->SetText(name);
}

}  // namespace fw
