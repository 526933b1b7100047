// The editor's keys as tables: text with the cursor "|" (and the selection
// in "[" "]"), keys typed, the text and cursor that result.
#include <gtest/gtest.h>

#include <memory>

#include "framework/editor/tests/fake_dialog.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

struct KeyCase {
  // Only "|" is notation here. Load does not read brackets, so a "[" would become part of the
  // text; selections are made by the keys.
  const char* before;
  const char* keys;
  const char* after;
};

// Found by gtest through the namespace of KeyCase. PrintToString escapes CR and LF, so a failing
// case stays readable on one line.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.before) << " " << c.keys << " -> "
      << ::testing::PrintToString(c.after);
}

class EditorKeys : public ::testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override {
    // The height of 5 matters: the PgUp and PgDn cases expect a move of 4 lines, one less than the
    // view shows.
    editor_.reset(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 4096));
    clipboard_.reset(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 4096));
    // Set before the editor is made the Clipboard, so it takes this role with undo already off.
    clipboard_->canUndo = false;
    Clipboard = clipboard_.get();
  }
  // Runs before the members are destroyed, so the global does not outlive the editor it points to.
  void TearDown() override { Clipboard = nullptr; }

  pc::testing::ScopedProcess process_;
  FakeDialog dialog_;
  std::unique_ptr<TEditor> editor_, clipboard_;
};

TEST_P(EditorKeys, GiveTheText) {
  const KeyCase& c = GetParam();
  Load(*editor_, c.before);
  Type(*editor_, c.keys);
  EXPECT_EQ(Render(*editor_), c.after) << c.keys;
  // None of the tables may raise a question, not even the paste from an empty clipboard.
  EXPECT_TRUE(dialog_.asked.empty());
}

// "a\rX|\nb" is the odd case: deleting the X joins a lone CR and a lone LF into one line end. The
// cursor would then stand at offset 2 in the middle of the pair, so it is expected at offset 1,
// before it. In overwrite mode a key at the end of a line inserts and leaves the line end alone.
INSTANTIATE_TEST_SUITE_P(
    Editing, EditorKeys,
    ::testing::Values(
        KeyCase{"ab|c", "X", "abX|c"}, KeyCase{"|", "ab{Enter}c", "ab\r\nc|"},
        KeyCase{"abc|", "{Backspace}", "ab|"}, KeyCase{"a|bc", "{Del}", "a|c"},
        KeyCase{"a|bc", "{Ctrl-G}", "a|c"}, KeyCase{"ab\r\n|cd", "{Backspace}", "ab|cd"},
        KeyCase{"ab|\r\ncd", "{Del}", "ab|cd"}, KeyCase{"a\rX|\nb", "{Backspace}", "a|\r\nb"},
        KeyCase{"|abc", "{Ins}XY", "XY|c"}, KeyCase{"a|\r\nb", "{Ins}XY", "aXY|\r\nb"},
        KeyCase{"|a", "{Tab}", "\t|a"}, KeyCase{"ab\r\nc|d\r\nef", "{Ctrl-Y}", "ab\r\n|ef"},
        KeyCase{"ab|cd\r\nx", "{Ctrl-Q}y", "ab|\r\nx"},
        KeyCase{"ab|cd\r\nx", "{Ctrl-Q}{Ctrl-H}", "|cd\r\nx"},
        KeyCase{"|foo  bar", "{Ctrl-T}", "|bar"},
        KeyCase{"foo bar|", "{Ctrl-Backspace}", "foo |"}));

// Worked example for the aimed column: from column 4 of "abcdef", the first Down can only reach
// column 1 behind "x", the second returns to column 4. Columns count tabs at their width, so the
// place behind a leading tab is column 8 and Down lands between "h" and "i". After Ctrl-Q the
// second key works as small letter, capital or Ctrl key.
INSTANTIATE_TEST_SUITE_P(
    Cursor, EditorKeys,
    ::testing::Values(
        KeyCase{"ab|\r\ncd", "{Right}", "ab\r\n|cd"}, KeyCase{"ab\r\n|cd", "{Left}", "ab|\r\ncd"},
        KeyCase{"ab|c", "{Ctrl-S}{Ctrl-S}{Ctrl-D}", "a|bc"},
        KeyCase{"abc\r\nd|e", "{Up}", "a|bc\r\nde"},
        KeyCase{"abc\r\nd|e", "{Ctrl-E}", "a|bc\r\nde"},
        KeyCase{"a|b\r\ncd", "{Ctrl-X}", "ab\r\nc|d"},
        // Up and Down keep aiming at the column they started from.
        KeyCase{"abcd|ef\r\nx\r\nabcdef", "{Down}{Down}", "abcdef\r\nx\r\nabcd|ef"},
        KeyCase{"\t|x\r\nabcdefghij", "{Down}", "\tx\r\nabcdefgh|ij"},
        KeyCase{"ab|\r\ncd", "{Down}{Down}", "ab\r\ncd|"}, KeyCase{"ab|c", "{Home}", "|abc"},
        KeyCase{"ab|c\r\nd", "{End}", "abc|\r\nd"},
        KeyCase{"foo bar| baz", "{Ctrl-Left}", "foo |bar baz"},
        KeyCase{"f|oo bar", "{Ctrl-Right}", "foo |bar"},
        KeyCase{"f|oo\r\nbar", "{Ctrl-F}", "foo\r\n|bar"},
        KeyCase{"foo bar|", "{Ctrl-A}", "foo |bar"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-PgUp}", "|a\r\nb\r\nc"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-PgDn}", "a\r\nb\r\nc|"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-Home}", "|a\r\nb\r\nc"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-End}", "a\r\nb\r\nc|"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-Q}r", "|a\r\nb\r\nc"},
        KeyCase{"a\r\nb|\r\nc", "{Ctrl-Q}C", "a\r\nb\r\nc|"}, KeyCase{"ab|c", "{Ctrl-Q}s", "|abc"},
        KeyCase{"a|bc", "{Ctrl-Q}{Ctrl-D}", "abc|"},
        KeyCase{"0|\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6", "{PgDn}", "0\r\n1\r\n2\r\n3\r\n4|\r\n5\r\n6"},
        KeyCase{"0\r\n1\r\n2\r\n3\r\n4\r\n5|\r\n6", "{PgUp}", "0\r\n1|\r\n2\r\n3\r\n4\r\n5\r\n6"},
        KeyCase{"0\r\n1\r\n2\r\n3\r\n4\r\n5|\r\n6", "{Ctrl-R}", "0\r\n1|\r\n2\r\n3\r\n4\r\n5\r\n6"},
        // A lone LF or CR ends a line too.
        KeyCase{"ab\n|cd", "{Left}", "ab|\ncd"}, KeyCase{"ab\ncd|", "{Up}", "ab|\ncd"},
        KeyCase{"ab\rc|d", "{Home}", "ab\r|cd"}));

// A plain arrow drops a selection made with Shift but extends one begun with Ctrl-K b: from offset
// 1, two Rights select "bc". Ctrl-K h ends that mode, so the next Right moves without selecting.
INSTANTIATE_TEST_SUITE_P(
    Selection, EditorKeys,
    ::testing::Values(KeyCase{"ab|cd", "{Shift-Right}{Shift-Right}", "ab[cd|]"},
                      KeyCase{"ab|cd", "{Shift-Left}", "a[|b]cd"},
                      KeyCase{"ab|cd", "{Shift-Right}{Right}", "abcd|"},
                      KeyCase{"a|b\r\ncd", "{Shift-Down}", "a[b\r\nc|]d"},
                      KeyCase{"ab|cd", "{Shift-Home}", "[|ab]cd"},
                      KeyCase{"ab|cd", "{Shift-Ctrl-Right}", "ab[cd|]"},
                      KeyCase{"a|bcd", "{Ctrl-K}b{Right}{Right}", "a[bc|]d"},
                      KeyCase{"a|bcd", "{Ctrl-K}B{Right}{Ctrl-K}h{Right}", "abc|d"},
                      KeyCase{"ab|cd", "{Shift-Right}X", "abX|d"},
                      KeyCase{"a|bcd", "{Shift-End}{Backspace}", "a|"},
                      KeyCase{"a|bcd", "{Shift-End}{Ctrl-Del}", "a|"}));

// In the case of the last block, "b" is copied first, then the selection grows to "bc" and is
// copied again. The paste gives "bc" and not "bbc", so a copy replaces what the clipboard held.
INSTANTIATE_TEST_SUITE_P(
    ClipboardKeys, EditorKeys,
    ::testing::Values(
        KeyCase{"ab|cd", "{Shift-Right}{Ctrl-Ins}{End}{Shift-Ins}", "abcdc|"},
        KeyCase{"ab|cd", "{Shift-Right}{Shift-Del}{Home}{Shift-Ins}", "c|abd"},
        KeyCase{"ab|cd", "{Ctrl-K}b{Right}{Ctrl-K}k{End}{Ctrl-K}c", "abcdc|"},
        KeyCase{"ab|cd", "{Ctrl-K}b{Right}{Ctrl-K}y{Home}{Ctrl-K}{Ctrl-C}", "c|abd"},
        // Paste takes the place of the selection.
        KeyCase{"ab|cd", "{Shift-Right}{Ctrl-Ins}{Home}{Shift-Right}{Shift-Ins}", "c|bcd"},
        // The clipboard holds the last block alone.
        KeyCase{"a|bc", "{Shift-Right}{Ctrl-Ins}{Shift-Right}{Ctrl-Ins}{Home}{Shift-Ins}",
                "bc|abc"},
        KeyCase{"a|bc", "{Shift-Ins}", "a|bc"}));

// One undo covers the edits up to the last cursor move: in "X{Left}{Right}Y" only the Y goes,
// while "XY{Backspace}Z" goes as a whole. Deleted text comes back with the cursor behind it, which
// is why "a|bc" after two Del and an undo ends as "abc|".
INSTANTIATE_TEST_SUITE_P(
    Undo, EditorKeys,
    ::testing::Values(KeyCase{"|", "abc{Ctrl-U}", "|"},
                      KeyCase{"abc|", "{Backspace}{Backspace}{Ctrl-U}", "abc|"},
                      KeyCase{"a|bc", "{Del}{Del}{Ctrl-U}", "abc|"},
                      KeyCase{"ab|cd", "X{Left}{Right}Y{Ctrl-U}", "abX|cd"},
                      KeyCase{"ab|cd", "XY{Backspace}Z{Ctrl-U}", "ab|cd"},
                      KeyCase{"ab|cd", "{Shift-Right}{Shift-Del}{Ctrl-U}", "abc|d"},
                      KeyCase{"a|bc", "{Shift-Right}X{Ctrl-U}", "ab|c"},
                      KeyCase{"ab|", "{Enter}{Ctrl-U}", "ab|"},
                      // A second undo takes the first back.
                      KeyCase{"|", "ab{Ctrl-U}{Ctrl-U}", "ab|"}));

// For tests that make their own editors with special buffer sizes; Clipboard is not set here.
class Editor : public ::testing::Test {
 protected:
  pc::testing::ScopedProcess process_;
  FakeDialog dialog_;
};

TEST_F(Editor, ClipboardKeepsNoUndoAndNeverCountsAsChanged) {
  std::unique_ptr<TEditor> e(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 100));
  std::unique_ptr<TEditor> clip(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 100));
  clip->canUndo = false;
  Clipboard = clip.get();
  Load(*e, "ab|cd");
  Type(*e, "{Shift-Right}{Ctrl-Ins}");
  // Copying leaves the new text selected in the clipboard, so the "x" typed next replaces the "c"
  // instead of following it.
  EXPECT_EQ(Render(*clip), "[c|]");
  Type(*clip, "x{Ctrl-U}");
  // Ctrl-U changed nothing: neither the "x" was taken back nor the "c" restored.
  EXPECT_EQ(Render(*clip), "x|");
  EXPECT_FALSE(clip->modified);
  // Destroying the editor must clear Clipboard by itself; this fixture has no TearDown that would
  // do it.
  clip.reset();
  EXPECT_EQ(Clipboard, nullptr);
}

TEST_F(Editor, FullBufferRefusesTheKeyWithOutOfMemory) {
  // "abcd" fills the 4 bytes exactly, so a single further key has no room.
  std::unique_ptr<TEditor> e(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 4));
  Load(*e, "abc|d");
  Type(*e, "X");
  EXPECT_EQ(Render(*e), "abc|d");
  EXPECT_EQ(dialog_.asked, std::vector<int>{edOutOfMemory});
  // The undo text gives way to the edit: the key is done, undo is gone.
  dialog_.asked.clear();
  // The selection covers all 4 bytes. Keeping "abcd" for undo beside the new "X" would take 5
  // bytes, so the undo text is dropped and Ctrl-U has nothing to restore.
  Type(*e, "{Ctrl-Q}s{Shift-End}X{Ctrl-U}");
  EXPECT_EQ(Render(*e), "X|");
  EXPECT_TRUE(dialog_.asked.empty());
}

TEST_F(Editor, NoBufferMemoryMakesAnInvalidEditor) {
  uint16_t saved = MaxBufferMemory;
  // The limit counts units of 16 bytes. 0x100 of them leave about 4096 bytes above what is in use,
  // too few for the 0x2000 asked for below.
  MaxBufferMemory = static_cast<uint16_t>(buffers::Used() / 16 + 0x100);
  std::unique_ptr<TEditor> e(new TEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, 0x2000));
  // Put back before the checks, so that only the constructor above runs under the small limit.
  MaxBufferMemory = saved;
  EXPECT_FALSE(e->Valid(cmValid));
  EXPECT_EQ(dialog_.asked, std::vector<int>{edOutOfMemory});
  // An editor without a buffer must still take keys without harm and stay empty.
  Type(*e, "abc");
  EXPECT_EQ(e->BufLen(), 0);
}

}  // namespace
}  // namespace fw::testing
