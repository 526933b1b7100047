/*
 * Lets the user pick a directory from a typed line or a tree, and makes it current on OK.
 * ShowDirectory sets both controls together; the change and revert buttons go through it and so
 * alter only what is displayed. Broadcasts from the tree keep the line in step. The process's
 * directory changes in Valid, which runs the real change for cmOK and refuses to close if it
 * fails.
 */
#include "framework/dialogs/chdir_dialog.h"

#include "framework/button.h"
#include "framework/dialogs/dir_list_box.h"
#include "framework/dialogs/file_names.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "pc/machine/cp437.h"

using namespace pc::literals;

namespace fw {

namespace {
constexpr int kNameLength = 68;

void BadDirectory() { MessageBox("Falsches Verzeichnis.", mfError | mfOKButton); }
}  // namespace

TChDirDialog::TChDirDialog(uint16_t aOptions, uint8_t histId)
    : TDialog(TRect(0, 0, 58, 18), "Verzeichnis wechseln") {
  options |= ofCentered;

  dirInput = new TInputLine(TRect(3, 3, 30, 4), kNameLength);
  Insert(dirInput);
  Insert(new TLabel(TRect(2, 2, 27, 3), "Verzeichnis~n~ame", dirInput));
  Insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));

  auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
  Insert(bar);
  dirList = new TDirListBox(TRect(3, 6, 32, 16), bar);
  Insert(dirList);
  Insert(new TLabel(TRect(2, 5, 27, 6), "Verzeichnis~b~aum", dirList));

  okButton = new TButton(TRect(35, 6, 55, 8), "O~K~", cmOK, bfDefault);
  Insert(okButton);
  chDirButton = new TButton(TRect(35, 9, 55, 11), "~W~echseln", cmChangeDir, bfNormal);
  Insert(chDirButton);
  Insert(new TButton(TRect(35, 12, 55, 14), "~Z~urückkehren"_cp437, cmRevert, bfNormal));
  if (aOptions & cdHelpButton)
    Insert(new TButton(TRect(35, 15, 55, 17), "Hilfe", cmHelp, bfNormal));
  SelectNext(Direction::kForward);

  auto cwd = pc::dos::CurrentDirectory();
  // If the current directory can't be read, the root of C: stands in for it.
  startDirectory_ = cwd ? *cwd : "C:\\";
  // Ends the path in a backslash, so C:\DOS becomes C:\DOS\. This is also the text cmRevert
  // returns to.
  if (startDirectory_.back() != '\\') startDirectory_ += '\\';
  ShowDirectory(startDirectory_);
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
  dirList->NewDirectory(directory);
  dirInput->SetText(directory);
}

void TChDirDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmChangeDir: {
        std::string text = dirInput->data;
        if (text.empty()) {
          ShowDirectory({});
        } else {
          auto q = pc::dos::Qualify(text);
          // A failed Qualify passes its error on in the type Locate returns, so the one test below
          // covers both steps.
          auto loc = q ? pc::dos::Locate(*q) : pc::dos::Result<pc::dos::HostLocation>(q.error());
          if (loc && loc->exists && loc->is_directory)
            ShowDirectory(DirectoryText(*q));
          else
            BadDirectory();
        }
        ClearEvent(event);
        break;
      }
      case cmRevert:
        // Returns to the directory saved when the dialog was built.
        ShowDirectory(startDirectory_);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast) {
    switch (event.message.command) {
      case cmDirFocused:
        // The line follows the tree while the user is in the tree.
        if (!(dirInput->state & sfSelected))
          dirInput->SetText(*static_cast<const std::string*>(event.message.infoPtr));
        break;
      case cmListItemSelected:
        // Other lists may send this broadcast too, so the sender is checked.
        if (event.message.infoPtr == dirList) {
          ShowDirectory(dirList->FocusedDirectory());
          ClearEvent(event);
        }
        break;
      case cmReceivedFocus:
      case cmReleasedFocus:
        // In the tree, Enter changes the tree rather than the directory.
        if (event.message.infoPtr == dirList)
          chDirButton->MakeDefault(event.message.command == cmReceivedFocus);
        // The button becomes the default when the tree gains the focus and gives that up when it
        // loses it.
        break;
      default:
        break;
    }
  }
}

bool TChDirDialog::Valid(uint16_t command) {
  // The subviews are checked first, so no directory is changed while one of them objects.
  if (!TDialog::Valid(command)) return false;
  // Other commands close the dialog without touching the current directory.
  if (command != cmOK) return true;
  auto q = pc::dos::Qualify(dirInput->data);
  if (!q) {
    BadDirectory();
    return false;
  }
  std::string path = q->str();
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  // DOS keeps a current directory per drive, and changing it does not switch drives; that is why
  // the drive is set in a separate step once this has succeeded.
  if (pc::dos::ChangeDirectory(path) != pc::dos::Error::kNone) {
    BadDirectory();
    // Puts the user back in the line to correct it, as returning false keeps the dialog open.
    dirInput->Select();
    return false;
  }
  // The drive was just entered by the directory change, so it exists.
  pc::dos::IgnoreError(pc::dos::SetCurrentDrive(q->drive));
  return true;
}

}  // namespace fw
