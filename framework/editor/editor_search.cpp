// Find, replace and search again: the dialogs of the hook, then the search
// step, repeated for "replace all".
#include "framework/editor/editor.h"
#include "framework/editor/text_chars.h"

namespace fw {

// Scans forward from the cursor and leaves it behind the match, so the next call goes on from
// there: "aa" in "aaaa" is found at 0, then at 2.
bool TEditor::Search(std::string_view text, uint16_t flags) {
  int n = static_cast<int>(text.size());
  if (n == 0) return false;
  bool exact = flags & efCaseSensitive;
  bool whole = flags & efWholeWordsOnly;
  auto same = [&](char a, char b) {
    return exact ? a == b : text::FoldCase(a) == text::FoldCase(b);
  };
  for (int i = curPtr_; i + n <= BufLen(); ++i) {
    int k = 0;
    while (k < n && same(CharAt(i + k), text[static_cast<std::size_t>(k)])) ++k;
    if (k < n) continue;
    // Both neighbours must be non-word characters or the text's ends. In "concat cat", "cat" at 3
    // is refused for the 'n' before it and found at 7.
    if (whole && ((i > 0 && text::IsWordChar(CharAt(i - 1))) ||
                  (i + n < BufLen() && text::IsWordChar(CharAt(i + n)))))
      continue;
    SetSelect(i, i + n, false);
    return true;
  }
  return false;
}

void TEditor::DoSearchReplace() {
  uint16_t answer;
  do {
    // Starting from cmCancel ends the loop after a failed search, and after a plain find even with
    // efReplaceAll set.
    answer = cmCancel;
    if (!Search(findStr, EditorFlags)) {
      // Replacing all ends quietly at the end of the text.
      if ((EditorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
        EditorDialog(edSearchFailed, nullptr);
    } else if (EditorFlags & efDoReplace) {
      answer = cmYes;
      if (EditorFlags & efPromptOnReplace) {
        TPoint where = MakeGlobal(cursor);
        answer = EditorDialog(edReplacePrompt, &where);
      }
      // The match is still selected, so InsertText replaces it and leaves the cursor behind the
      // new text. Replacing "a" by "aa" therefore ends. Any answer but cmYes and cmCancel skips
      // the match.
      if (answer == cmYes && !InsertText(replaceStr, false)) answer = cmCancel;
    }
  } while (answer != cmCancel && (EditorFlags & efReplaceAll));
}

void TEditor::Find() {
  TFindDialogRec rec;
  rec.find.assign(findStr);
  rec.options = EditorFlags;
  if (EditorDialog(edFind, &rec) == cmCancel) return;
  findStr = rec.find.view();
  // efDoReplace is cleared here and set in Replace, so that search again repeats whichever came
  // last.
  EditorFlags = static_cast<uint16_t>(rec.options & ~efDoReplace);
  DoSearchReplace();
}

void TEditor::Replace() {
  TReplaceDialogRec rec;
  rec.find.assign(findStr);
  rec.replace.assign(replaceStr);
  rec.options = EditorFlags;
  if (EditorDialog(edReplace, &rec) == cmCancel) return;
  findStr = rec.find.view();
  replaceStr = rec.replace.view();
  EditorFlags = static_cast<uint16_t>(rec.options | efDoReplace);
  DoSearchReplace();
}

}  // namespace fw
