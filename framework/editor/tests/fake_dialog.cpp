/*
 * Lets tests drive an editor without real dialogs. While a FakeDialog lives, the editor's
 * questions go through the EditorDialog hook to Answer, which finds the object by a file-wide
 * pointer, logs the question and replies from its fields. Load, Type and Render set the text, feed
 * the keys and draw the result. Pointer and hook are global, so a test uses one FakeDialog at a
 * time.
 */
#include "framework/editor/tests/fake_dialog.h"

#include <stdexcept>

#include "framework/event_source.h"
#include "framework/tests/test_app.h"

namespace fw::testing {

namespace {
FakeDialog* current = nullptr;

uint16_t Answer(int dialog, void* info) {
  FakeDialog& f = *current;
  f.asked.push_back(dialog);
  if (dialog >= edReadError && dialog <= edSaveModify && info)
    f.names.emplace_back(static_cast<TEditorName*>(info)->view());
  switch (dialog) {
    case edFind: {
      auto* rec = static_cast<TFindDialogRec*>(info);
      rec->find.assign(f.find);
      rec->options = f.options;
      return f.answer;
    }
    case edReplace: {
      auto* rec = static_cast<TReplaceDialogRec*>(info);
      rec->find.assign(f.find);
      rec->replace.assign(f.replace);
      rec->options = f.options;
      return f.answer;
    }
    case edSaveAs:
      static_cast<TEditorName*>(info)->assign(f.saveAsName);
      return f.answer;
    case edReplacePrompt: {
      // An unexpected extra prompt ends the test with an exception instead of an invented answer.
      if (f.prompts.empty()) throw std::runtime_error("no answer left for the prompt");
      char c = f.prompts[0];
      f.prompts.erase(0, 1);
      return c == 'y' ? cmYes : c == 'n' ? cmNo : cmCancel;
    }
    case edSaveModify:
    case edSaveUntitled:
      return f.answer;
    default:
      return cmOK;
  }
}
}  // namespace

FakeDialog::FakeDialog() {
  current = this;
  EditorDialog = Answer;
}

FakeDialog::~FakeDialog() {
  current = nullptr;
  EditorDialog = DefEditorDialog;
}

std::string Render(const TEditor& e) {
  std::string s;
  // Runs one past the last character, so that a cursor or selection end behind the text still gets
  // its mark.
  for (int p = 0; p <= e.BufLen(); ++p) {
    if (e.HasSelection() && p == e.SelStart()) s += '[';
    if (p == e.CurPtr()) s += '|';
    if (e.HasSelection() && p == e.SelEnd()) s += ']';
    if (p < e.BufLen()) s += e.CharAt(p);
  }
  return s;
}

void Load(TEditor& e, std::string_view marked) {
  std::size_t bar = marked.find('|');
  std::string text(marked);
  if (bar != std::string::npos) text.erase(bar, 1);
  // Selects the old text, so that the insert replaces it.
  e.SetSelect(0, e.BufLen(), false);
  e.InsertText(text, false);
  e.SetCurPtr(bar == std::string::npos ? 0 : static_cast<int>(bar), false);
  e.modified = false;
}

void Type(TEditor& e, const std::string& keys) {
  TypeKeys(keys);
  TEvent event;
  while (events::GetKeyEvent(event)) e.HandleEvent(event);
}

}  // namespace fw::testing
