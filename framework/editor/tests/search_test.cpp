// Find, replace and search again as tables: the text and cursor before,
// what the dialogs answer, the keys, the text, cursor and questions after.
#include <gtest/gtest.h>

#include <memory>

#include "framework/editor/tests/fake_dialog.h"
#include "pc/machine/cp437.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

// `before` uses the notation of Load, with the cursor only; `after` that of Render, with the
// selection too. `prompts` holds one letter for each edReplacePrompt in `asked`.
struct SearchCase {
  std::string_view before;
  std::string_view find;
  std::string_view replace;
  uint16_t options;
  std::string_view prompts;
  const char* keys;
  std::string_view after;
  std::vector<int> asked;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.before)) << " find "
      << ::testing::PrintToString(std::string(c.find)) << " replace "
      << ::testing::PrintToString(std::string(c.replace)) << " options " << c.options << " answers "
      << ::testing::PrintToString(std::string(c.prompts)) << " " << c.keys;
}

class Search : public ::testing::TestWithParam<SearchCase> {
 protected:
  void SetUp() override {
    EditorFlags = efBackupFiles | efPromptOnReplace;
    // The search texts are static and shared by all editors, so without this a case would see
    // those of the case before. The {Ctrl-L} case with no dialog depends on them being empty.
    TEditor::findStr = std::string_view();
    TEditor::replaceStr = std::string_view();
  }
  pc::testing::ScopedProcess process_;
  FakeDialog dialog_;
};

TEST_P(Search, GivesTheTextAndAsks) {
  const SearchCase& c = GetParam();
  std::unique_ptr<TEditor> e(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 1024));
  Load(*e, c.before);
  dialog_.find = c.find;
  dialog_.replace = c.replace;
  dialog_.options = c.options;
  dialog_.prompts = c.prompts;
  Type(*e, c.keys);
  EXPECT_EQ(Render(*e), c.after) << c.keys;
  EXPECT_EQ(dialog_.asked, c.asked) << c.keys;
  // Letters left over mean fewer prompts than expected; too few letters make the fake dialog
  // throw.
  EXPECT_EQ(dialog_.prompts, "") << "answers left over";
}

using namespace pc::literals;
// The editor's text has one byte per character in code page 437. A plain UTF-8 literal would give
// an umlaut two bytes and shift the cursor offsets.
constexpr auto kAerger = "|Ärger"_cp437;
constexpr auto kAergerLower = "ärger"_cp437;
constexpr auto kFuers = "|fürs für"_cp437;
constexpr auto kFuer = "für"_cp437;
constexpr auto kFuersFound = "fürs [für|]"_cp437;

constexpr uint16_t kNone = 0;
constexpr uint16_t kCase = efCaseSensitive;
constexpr uint16_t kWhole = efWholeWordsOnly;
constexpr uint16_t kPrompt = efPromptOnReplace;
constexpr uint16_t kAll = efReplaceAll;

// Each search starts at the cursor, which stands behind the last match: in "abcb" the first "b"
// ends at 2, the next search finds the one at 3, and a third fails and leaves that selected. For
// whole words the "an" inside "Bank" is passed over for the one at 5; the underscore counts as
// part of a word, so in "a_b a" only the last "a" matches. An empty search text fails like one
// that is not found.
INSTANTIATE_TEST_SUITE_P(
    Find, Search,
    ::testing::Values(
        SearchCase{"|abcb", "b", "", kNone, "", "{Ctrl-Q}f", "a[b|]cb", {edFind}},
        SearchCase{"|abcb", "b", "", kNone, "", "{Ctrl-Q}f{Ctrl-L}", "abc[b|]", {edFind}},
        SearchCase{"|abcb",
                   "b",
                   "",
                   kNone,
                   "",
                   "{Ctrl-Q}F{Ctrl-L}{Ctrl-L}",
                   "abc[b|]",
                   {edFind, edSearchFailed}},
        // Forward from the cursor only.
        SearchCase{"ab|c", "a", "", kNone, "", "{Ctrl-Q}f", "ab|c", {edFind, edSearchFailed}},
        SearchCase{"|xB", "b", "", kNone, "", "{Ctrl-Q}f", "x[B|]", {edFind}},
        SearchCase{"|xB", "b", "", kCase, "", "{Ctrl-Q}f", "|xB", {edFind, edSearchFailed}},
        // Only a to z are folded: umlauts must match as they are.
        SearchCase{
            kAerger, kAergerLower, "", kNone, "", "{Ctrl-Q}f", kAerger, {edFind, edSearchFailed}},
        SearchCase{"|Bank an", "an", "", kWhole, "", "{Ctrl-Q}f", "Bank [an|]", {edFind}},
        SearchCase{kFuers, kFuer, "", kWhole, "", "{Ctrl-Q}f", kFuersFound, {edFind}},
        SearchCase{"|a_b a", "a", "", kWhole, "", "{Ctrl-Q}f", "a_b [a|]", {edFind}},
        // "Replace all" in a find still stops at the first match.
        SearchCase{"|aXa", "a", "", kAll, "", "{Ctrl-Q}f", "[a|]Xa", {edFind}},
        SearchCase{"|abc", "", "", kNone, "", "{Ctrl-Q}f", "|abc", {edFind, edSearchFailed}},
        SearchCase{"|abc", "", "", kNone, "", "{Ctrl-L}", "|abc", {edSearchFailed}}));

// After a replace the search goes on behind the new text: in "aa" with "a" to "aa" the cursor goes
// from 0 to 2 to 4 and stops. With "yny" the second match is kept and the search still goes on,
// giving "X-a-X". Not finding anything is reported for a single replace but not for "replace all".
INSTANTIATE_TEST_SUITE_P(
    Replace, Search,
    ::testing::Values(
        SearchCase{"|a-a-a", "a", "X", kNone, "", "{Ctrl-Q}a", "X|-a-a", {edReplace}},
        SearchCase{
            "|a-a-a", "a", "X", kPrompt, "y", "{Ctrl-Q}a", "X|-a-a", {edReplace, edReplacePrompt}},
        SearchCase{"|a-a-a",
                   "a",
                   "X",
                   kPrompt,
                   "n",
                   "{Ctrl-Q}a",
                   "[a|]-a-a",
                   {edReplace, edReplacePrompt}},
        // Without a prompt "replace all" runs to the end without a word.
        SearchCase{"|a-a-a", "a", "XY", kAll, "", "{Ctrl-Q}a", "XY-XY-XY|", {edReplace}},
        SearchCase{"|a-a-a",
                   "a",
                   "X",
                   kAll | kPrompt,
                   "yny",
                   "{Ctrl-Q}a",
                   "X-a-X|",
                   {edReplace, edReplacePrompt, edReplacePrompt, edReplacePrompt}},
        // Cancel in the prompt stops, the match still selected.
        SearchCase{"|a-a-a",
                   "a",
                   "X",
                   kAll | kPrompt,
                   "yc",
                   "{Ctrl-Q}a",
                   "X-[a|]-a",
                   {edReplace, edReplacePrompt, edReplacePrompt}},
        // A replacement holding the search text is not searched again.
        SearchCase{"|aa", "a", "aa", kAll, "", "{Ctrl-Q}a", "aaaa|", {edReplace}},
        SearchCase{"|xyz", "a", "X", kNone, "", "{Ctrl-Q}a", "|xyz", {edReplace, edSearchFailed}},
        SearchCase{"|xyz", "a", "X", kAll, "", "{Ctrl-Q}a", "|xyz", {edReplace}},
        // After a replace, search again replaces the next one.
        SearchCase{"|a-a-a", "a", "X", kNone, "", "{Ctrl-Q}a{Ctrl-L}", "X-X|-a", {edReplace}},
        // A find afterwards only finds.
        SearchCase{"|a-a-a",
                   "a",
                   "X",
                   kNone,
                   "",
                   "{Ctrl-Q}a{Ctrl-Q}f{Ctrl-L}",
                   "X-a-[a|]",
                   {edReplace, edFind}},
        // The replace is one change for undo.
        SearchCase{"|a-a", "a", "XY", kNone, "", "{Ctrl-Q}a{Ctrl-U}", "a|-a", {edReplace}}));

// Uses the fixture of Search without its table. These are TEST_F tests, so GetParam has no value
// here and must not be called.
class SearchDialogs : public Search {};

TEST_F(SearchDialogs, KeepTheTextsAndFlagsBetweenEditors) {
  std::unique_ptr<TEditor> a(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 64));
  std::unique_ptr<TEditor> b(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 64));
  Load(*a, "|one two");
  Load(*b, "|two one");
  dialog_.find = "one";
  dialog_.replace = "1";
  dialog_.options = kNone;
  Type(*a, "{Ctrl-Q}a");
  // The options from the dialog replace the flags as a whole: the backup and prompt bits from
  // SetUp are gone, and only efDoReplace is added.
  EXPECT_EQ(EditorFlags, efDoReplace);
  Type(*b, "{Ctrl-L}");
  // Ctrl-L in the other editor repeats the replace with the same texts, since texts and flags
  // belong to no single editor.
  EXPECT_EQ(Render(*b), "two 1|");
  // Cancel keeps all as it was.
  dialog_.answer = cmCancel;
  dialog_.find = "two";
  // The dialog had already put "two" in its record when it was cancelled; neither that nor the
  // switch from replace to find may take effect.
  Type(*b, "{Ctrl-Q}f");
  EXPECT_EQ(TEditor::findStr, "one");
  EXPECT_EQ(EditorFlags, efDoReplace);
}

TEST_F(SearchDialogs, GetTheLastTextsAndTheFlags) {
  std::unique_ptr<TEditor> e(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 64));
  TEditor::findStr = std::string_view("alt");
  TEditor::replaceStr = std::string_view("neu");
  EditorFlags = efBackupFiles | efCaseSensitive;
  EditorDialog = [](int, void* info) -> uint16_t {
    // Spoils the record and then cancels. The second Replace below sees the old flags again only
    // if the record was a copy that Cancel threw away.
    static_cast<TReplaceDialogRec*>(info)->options = 0x0FFF;
    return cmCancel;
  };
  e->Replace();
  EditorDialog = [](int dialog, void* info) -> uint16_t {
    // The editor is empty, so the search after the dialog fails and asks again through this hook,
    // with other data than a TReplaceDialogRec.
    if (dialog != edReplace) return cmOK;
    auto* rec = static_cast<TReplaceDialogRec*>(info);
    if (rec->find.view() != "alt" || rec->replace.view() != "neu" ||
        rec->options != (efBackupFiles | efCaseSensitive))
      return cmNo;
    // Reached only if the record held the last texts and flags. Otherwise the flags do not become
    // efWholeWordsOnly, and the check at the end fails.
    rec->options = efWholeWordsOnly;
    return cmOK;
  };
  e->Replace();
  EXPECT_EQ(EditorFlags, efWholeWordsOnly | efDoReplace);
}

}  // namespace
}  // namespace fw::testing
