// The file editor against a fake EditorDialog: load limits, the dialog
// numbers of every failure, saving with a backup, closing a changed text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "framework/editor/tests/fake_dialog.h"
#include "pc/dos/file.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

class FileEditor : public ::testing::Test {
 protected:
  // EditorFlags is global and some tests clear it, so each test starts from the same value.
  void SetUp() override { EditorFlags = efBackupFiles | efPromptOnReplace; }
  void Write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before an editor opens it. Binary mode keeps CR LF as given.
    std::ofstream(process_.c() / name, std::ios::binary) << bytes;
  }
  // By DOS name, so that the case of the host's name does not matter.
  static std::string Read(const std::string& name) {
    auto h = pc::dos::Open(name, pc::dos::Access::kRead);
    // A marker, so that a missing file can be told from an empty one.
    if (!h) return "(none)";
    std::string s(pc::dos::FileSize(*h), '\0');
    EXPECT_TRUE(pc::dos::Read(*h, s.data(), static_cast<uint32_t>(s.size())));
    EXPECT_EQ(pc::dos::Close(*h), pc::dos::Error::kNone);
    return s;
  }
  // Returns an object even when loading fails; the caller sees the failure through Valid(cmValid)
  // and the questions asked.
  std::unique_ptr<TFileEditor> Open(std::string_view name) {
    return std::unique_ptr<TFileEditor>(
        new TFileEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, name));
  }

  pc::testing::ScopedProcess process_;
  FakeDialog dialog_;
};

struct LoadCase {
  std::size_t length;
  bool valid;
  std::vector<int> asked;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.length << " bytes"; }

// FileEditor is a plain fixture, so the parameter comes in through the interface class instead of
// TestWithParam.
class FileEditorLoad : public FileEditor, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(FileEditorLoad, TakesFilesUpTo65520Bytes) {
  const LoadCase& c = GetParam();
  Write("big.txt", std::string(c.length, 'x'));
  auto e = Open("big.txt");
  EXPECT_EQ(e->Valid(cmValid), c.valid);
  EXPECT_EQ(dialog_.asked, c.asked);
  // A refused file leaves an empty text, not the part that would have fitted.
  EXPECT_EQ(e->BufLen(), c.valid ? static_cast<int>(c.length) : 0);
  EXPECT_FALSE(e->modified);
}

// 65520 is 16 bytes below 64 KB. It is the last length that loads, and one byte more is refused
// with a single question.
INSTANTIATE_TEST_SUITE_P(Lengths, FileEditorLoad,
                         ::testing::Values(LoadCase{0, true, {}}, LoadCase{5000, true, {}},
                                           LoadCase{65520, true, {}},
                                           LoadCase{65521, false, {edOutOfMemory}},
                                           LoadCase{100000, false, {edOutOfMemory}}));

TEST_F(FileEditor, MissingFileIsAReadErrorWithTheFullName) {
  auto e = Open("nofile.txt");
  EXPECT_FALSE(e->Valid(cmValid));
  EXPECT_EQ(dialog_.asked, std::vector<int>{edReadError});
  // The short name is completed with drive and directory and put in capitals before it is
  // reported.
  EXPECT_EQ(dialog_.names, std::vector<std::string>{"C:\\NOFILE.TXT"});
}

TEST_F(FileEditor, ShortBufferMemoryRefusesTheFile) {
  Write("a.txt", std::string(8000, 'a'));
  uint16_t saved = MaxBufferMemory;
  // Leaves 4096 bytes, while the 8000 of the file need two steps of 4 KB, 8192 bytes.
  MaxBufferMemory = static_cast<uint16_t>((buffers::Used() + 4096) / 16);
  auto e = Open("a.txt");
  MaxBufferMemory = saved;
  EXPECT_FALSE(e->Valid(cmValid));
  EXPECT_EQ(dialog_.asked, std::vector<int>{edOutOfMemory});
}

TEST_F(FileEditor, BuffersAreCountedWhileTheyLive) {
  std::size_t before = buffers::Used();
  Write("a.txt", std::string(5000, 'a'));
  {
    auto e = Open("a.txt");
    // 5000 bytes do not fit in one step of 4096, so two are taken.
    EXPECT_EQ(buffers::Used(), before + 8192);  // grown in steps of 4 KB
  }
  // The inner block has ended the editor's life, and its 8192 bytes must be given back.
  EXPECT_EQ(buffers::Used(), before);
}

TEST_F(FileEditor, TypingPastTheLimitAsksOutOfMemory) {
  Write("full.txt", std::string(65520, 'x'));
  auto e = Open("full.txt");
  // The buffer is already at its largest, so it cannot grow for the key; the text stays whole.
  Type(*e, "a");
  EXPECT_EQ(e->BufLen(), 65520);
  EXPECT_EQ(dialog_.asked, std::vector<int>{edOutOfMemory});
}

TEST_F(FileEditor, TwoEditorsOnOneFileHaveTheirOwnText) {
  Write("same.txt", "text");
  auto a = Open("same.txt");
  auto b = Open("same.txt");
  // After loading, the cursor is at the start, so the typed text comes before the old one.
  Type(*a, "new ");
  EXPECT_EQ(a->Text(), "new text");
  EXPECT_EQ(b->Text(), "text");
}

TEST_F(FileEditor, SaveKeepsTheOldFileAsBak) {
  Write("note.txt", "old");
  Write("note.bak", "older");
  auto e = Open("note.txt");
  Type(*e, "{End} new{Enter}");
  EXPECT_TRUE(e->modified);
  EXPECT_TRUE(e->Save());
  EXPECT_FALSE(e->modified);
  EXPECT_EQ(Read("note.txt"), "old new\r\n");
  // The backup holds the text from before this save, and the "older" one is overwritten.
  EXPECT_EQ(Read("note.bak"), "old");
  EXPECT_TRUE(dialog_.asked.empty());
}

TEST_F(FileEditor, SaveWithoutBackupFlagWritesNoBak) {
  EditorFlags = 0;
  Write("note.txt", "old");
  auto e = Open("note.txt");
  Type(*e, "x");
  EXPECT_TRUE(e->Save());
  EXPECT_EQ(Read("note.txt"), "xold");
  EXPECT_EQ(Read("note.bak"), "(none)");
}

TEST_F(FileEditor, SaveUntitledAsksForANameThenCreates) {
  // An empty name makes an untitled editor: nothing is read, and the first save has to ask for a
  // name.
  auto e = Open("");
  Type(*e, "abc");
  dialog_.saveAsName = "neu.txt";
  EXPECT_TRUE(e->Save());
  EXPECT_EQ(e->fileName, "C:\\NEU.TXT");
  EXPECT_EQ(Read("NEU.TXT"), "abc");
  EXPECT_EQ(dialog_.asked, std::vector<int>{edSaveAs});
}

TEST_F(FileEditor, FailedCreateAndWriteAreReportedAndStayChanged) {
  auto e = Open("");
  Type(*e, "abc");
  dialog_.saveAsName = "C:\\NODIR\\X.TXT";
  EXPECT_FALSE(e->Save());
  EXPECT_TRUE(e->modified);
  EXPECT_EQ(dialog_.asked, (std::vector<int>{edSaveAs, edCreateError}));
  // The name asked about is the one typed in the dialog, although no such file came to exist.
  EXPECT_EQ(dialog_.names.back(), "C:\\NODIR\\X.TXT");

  dialog_.asked.clear();
  dialog_.answer = cmCancel;
  EXPECT_FALSE(e->SaveAs());
  // Cancel ends the save before a file is touched, so no create error follows.
  EXPECT_EQ(dialog_.asked, std::vector<int>{edSaveAs});
}

// A machine whose drive D: has room for 10 bytes.
class FullDisk : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory. The result is a drive setting such as "D=/tmp/editor-full-7,free=10".
  static std::string SmallDrive() {
    auto d = std::filesystem::temp_directory_path() / ("editor-full-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return "D=" + d.string() + ",free=10";
  }
  // Cuts the directory out of the setting: in "D=/tmp/editor-full-7,free=10" the comma is at 20,
  // so 18 characters are taken from position 2.
  ~FullDisk() override { std::filesystem::remove_all(drive_.substr(2, drive_.find(',') - 2)); }

  // Must stay before process_, whose initializer reads it; members are built in the order they are
  // declared.
  std::string drive_ = SmallDrive();
  pc::testing::ScopedProcess process_{{.drives = {drive_}}};
  FakeDialog dialog_;
};

TEST_F(FullDisk, WriteFailsWithTheWriteError) {
  // This fixture does not derive from FileEditor, so the flags have to be set here.
  EditorFlags = 0;
  auto e = std::unique_ptr<TFileEditor>(
      new TFileEditor(TRect(0, 0, 20, 5), nullptr, nullptr, nullptr, ""));
  Type(*e, "more than ten bytes");
  dialog_.saveAsName = "D:\\X.TXT";
  EXPECT_FALSE(e->Save());
  EXPECT_TRUE(e->modified);
  // The file can be created, but its 19 bytes do not fit in the 10 free ones. So the error is the
  // one for writing, and the text still counts as changed.
  EXPECT_EQ(dialog_.asked, (std::vector<int>{edSaveAs, edWriteError}));
}

// An empty `name` stands for an untitled text, and `saved` tells whether A.TXT is expected to
// change.
struct CloseCase {
  const char* name;
  uint16_t answer;
  bool valid;
  bool saved;
  std::vector<int> asked;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  const char* answer = c.answer == cmYes      ? "Yes"
                       : c.answer == cmNo     ? "No"
                       : c.answer == cmCancel ? "Cancel"
                                              : "OK";
  *os << ::testing::PrintToString(c.name) << " answered " << answer;
}

class FileEditorClose : public FileEditor, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(FileEditorClose, AsksWhileChanged) {
  const CloseCase& c = GetParam();
  Write("a.txt", "a");
  auto e = Open(c.name);
  Type(*e, "x");
  // The same answer serves each question of the case, so after Yes to the untitled question the
  // save dialog gets Yes too and takes that as consent.
  dialog_.answer = c.answer;
  dialog_.saveAsName = "a.txt";
  EXPECT_EQ(e->Valid(cmClose), c.valid);
  // The "x" is typed in front of the loaded "a", giving "xa"; an untitled text saved under the
  // same name has only "x". Without a save the file keeps its "a".
  EXPECT_EQ(Read("a.txt"), c.saved ? (std::string(c.name).empty() ? "x" : "xa") : "a");
  EXPECT_EQ(dialog_.asked, c.asked);
}

// Only Cancel keeps the editor open. OK is none of the answers a save question expects, and it
// closes without saving, just as No does.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileEditorClose,
    ::testing::Values(CloseCase{"a.txt", cmYes, true, true, {edSaveModify}},
                      CloseCase{"a.txt", cmNo, true, false, {edSaveModify}},
                      CloseCase{"a.txt", cmCancel, false, false, {edSaveModify}},
                      CloseCase{"a.txt", cmOK, true, false, {edSaveModify}},
                      CloseCase{"", cmYes, true, true, {edSaveUntitled, edSaveAs}},
                      CloseCase{"", cmNo, true, false, {edSaveUntitled}}));

TEST_F(FileEditor, UnchangedOrClipboardTextClosesWithoutAsking) {
  Write("a.txt", "a");
  auto e = Open("a.txt");
  EXPECT_TRUE(e->Valid(cmClose));
  auto clip = Open("");
  // Set before typing, so that the editor is already the clipboard when its text changes.
  Clipboard = clip.get();
  Type(*clip, "x");
  EXPECT_TRUE(clip->Valid(cmQuit));
  // Moving the focus away is no close.
  Type(*e, "x");
  // This text is changed and would raise a question on cmClose; the command decides that none is
  // asked.
  EXPECT_TRUE(e->Valid(cmReleasedFocus));
  EXPECT_TRUE(dialog_.asked.empty());
  // `clip` is destroyed at the end of the test, and the global must not point to it any longer.
  Clipboard = nullptr;
}

}  // namespace
}  // namespace fw::testing
