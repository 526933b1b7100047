/*
 * Runs the viewer from start-up to its commands. Init builds the clock and a hidden clipboard
 * window, then opens the command line's files and shows the about box. After that, events pass
 * GetEvent, which takes help requests and unwanted mouse presses out, before HandleEvent turns
 * commands into dialogs or shell calls. PrintName links the parts: opening a file sets it, and the
 * print command reads it.
 */
#include "text/text_app.h"

#include "framework/editor/editors.h"
#include "framework/help/help.h"
#include "pc/dos/env.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"
#include "text/about_box.h"
#include "text/commands.h"
#include "text/globals.h"
#include "text/help_file_search.h"
#include "text/menus.h"
#include "text/swap/shell_command.h"
#include "text/viewer.h"
#include "text/viewer_dialog.h"

namespace text {

using namespace fw;
using namespace pc::literals;

void TTextApp::Init() {
  // Counted in paragraphs of 16 bytes: 3072 * 16 = 49152 bytes, or 48 KB.
  MaxHeapSize = 3072;
  TApplication::Init();
  // The help file reader needs no stream registration here: TDosStream and
  // THelpFile are made directly.
  TRect r = GetExtent();
  r.a.x = r.b.x - 9;
  r.b.y = r.a.y + 1;
  Clock = new TClockView(r);
  Insert(Clock);
  DisableCommands({cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmCloseAll, cmFind,
                   cmReplace, cmSearchAgain});
  // Set before the first editor is made, so that its errors already reach TEXT's own boxes.
  EditorDialog = ViewerDialog;
  ClipWindow = OpenViewer("", false);
  if (ClipWindow) {
    Clipboard = ClipWindow->editor;
    Clipboard->canUndo = false;
  }
  OpenCommandLine();
  ShowAboutBox();
}

void TTextApp::OpenCommandLine() {
  for (int i = 1; i <= pc::dos::ParamCount(); ++i) {
    pc::PString<79> name = pc::dos::ParamStr(i);
    if (!name.empty() && name[name.size() - 1] == '\\') name += ".*";
    if (name.view().find_first_of("*?") != std::string_view::npos) {
      AskOpenFile(name);
    } else {
      auto full = pc::dos::Qualify(name);
      // A name DOS cannot qualify is handed on as typed; loading it reports it.
      OpenViewer(full ? full->str() : name.str(), true);
    }
    // Comes after AskOpenFile, which sets PrintName to the dialog's name, so the argument as typed
    // replaces it.
    PrintName = name.view();
  }
}

void TTextApp::GetEvent(TEvent& event) {
  TApplication::GetEvent(event);
  // ExecView in ShowHelp fetches its events through here again. The flag keeps F1 in the help
  // window from opening another one.
  if (event.what == evCommand && event.message.command == cmHelp && !HelpInUse) {
    HelpInUse = true;
    ShowHelp(event);
    HelpInUse = false;
  } else if (event.what == evMouseDown && event.mouse.buttons != mbLeftButton) {
    event.what = evNothing;
  }
}

void TTextApp::ShowHelp(TEvent& event) {
  auto* file = new THelpFile(new TDosStream(FindHelpFile(), stOpenRead));
  if (file->stream->status != stOk) {
    MessageBox("Ich kann die Hilfedatei nicht öffnen."_cp437.str(), mfError | mfOKButton);
    delete file;
    return;
  }
  if (TView* w = ValidView(new THelpWindow(file, GetHelpCtx()))) {
    // In the application, not on the desktop: above an open menu box.
    ExecView(w);
    Destroy(w);
  }
  ClearEvent(event);
}

TPalette TTextApp::GetPalette() const { return HelpApplicationPalette(AppPalette); }

void TTextApp::HandleEvent(TEvent& event) {
  // The framework goes first. An event it has cleared is no longer evCommand and ends at the next
  // line.
  TApplication::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmOpen:
      AskOpenFile("*.*");
      break;
    case cmChangeDir:
      AskChangeDir();
      break;
    case cmSwapShell:
      ShellCommand(*this, "command");
      break;
    case cmPrintFile:
      ShellCommand(*this, "type " + PrintName.str() + " >prn");
      break;
    case cmInfo:
      ShowAboutBox();
      break;
    default:
      return;
  }
  ClearEvent(event);
}

void TTextApp::Idle() {
  TApplication::Idle();
  if (Clock) Clock->Update();
  // The clipboard window is hidden, so it does not enable the two commands.
  bool any = Desktop->FirstThat([](TView* v) {
    return (v->state & sfVisible) && (v->options & ofTileable);
  }) != nullptr;
  if (any)
    EnableCommands({cmTile, cmCascade});
  else
    DisableCommands({cmTile, cmCascade});
}

TMenuBar* TTextApp::InitMenuBar(TRect r) { return MakeMenuBar(r); }

TStatusLine* TTextApp::InitStatusLine(TRect r) { return MakeStatusLine(r); }

void TTextApp::OutOfMemory() {
  MessageBox("Nicht genug Speicher zum volenden der Operation.", mfError | mfOKButton);
}

}  // namespace text
