// The help compiler: source to file and back through THelpFile, and the
// source errors it reports.
#include <gtest/gtest.h>

#include <memory>

#include "framework/help/compiler/help_source.h"
#include "framework/help/tests/help_test_files.h"
#include "pc/machine/cp437.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

using namespace pc::literals;
using help::CrossRef;
using help::IndexEntry;
using help::Paragraph;

TEST(HelpCompiler, SampleRoundTripsThroughTheHelpFile) {
  pc::testing::ScopedProcess process;
  PutFile("C:\\SAMPLE.HLF", SampleFile());
  std::unique_ptr<THelpFile> file(OpenHelpFile("C:\\SAMPLE.HLF"));
  ASSERT_EQ(file->stream->status, stOk);
  ASSERT_EQ(file->TopicCount(), 3);
  // Entries ascend by context, not by topic, and several contexts may share a topic: 13 and 0xFF02
  // both lead to topic 1.
  EXPECT_EQ(file->Index(), (std::vector<IndexEntry>{
                               {1, 0}, {13, 1}, {20, 2}, {0xFF02, 1}, {0xFF20, 2}, {0xFF21, 2}}));

  auto first = file->ReadTopic(0);
  ASSERT_TRUE(first);
  // .str(), not a std::string constructed from the literal: that form crashes clang 14.
  const std::string text =
      "Willkommen in der Hilfe. Die Menüs Datei und Fenster erklären sich selbst; hier steht nur "
      "das Nötigste."_cp437.str();
  EXPECT_EQ(first->Data().name, "Übersicht"_cp437.str());
  EXPECT_EQ(
      first->Data().paragraphs,
      (std::vector<Paragraph>{
          {text, true}, {"", false}, {"  F1   Hilfe", false}, {"  F10  Menü"_cp437.str(), false}}));
  // Offsets count code page 437 bytes, one per character. "Datei" is therefore at 35, while in
  // UTF-8 the two-byte ü of "Menüs" before it would make that 36.
  auto at = [&](std::string_view word) { return static_cast<uint16_t>(text.find(word)); };
  EXPECT_EQ(first->Data().crossRefs,
            (std::vector<CrossRef>{{1, 0, at("Datei"), 5}, {2, 0, at("Fenster"), 7}}));

  // GetTopic takes a help context and goes through the index, here 0xFF21 to topic 2; ReadTopic
  // above takes the topic number itself.
  auto last = file->GetTopic(0xFF21);
  EXPECT_EQ(last->Data().name, "Fenster");
  ASSERT_EQ(last->Data().crossRefs.size(), 1u);
  const auto& ref = last->Data().crossRefs[0];
  EXPECT_EQ(last->Data().paragraphs[0].text.substr(ref.offset, ref.length),
            "Datei-Menü"_cp437.str());
  EXPECT_EQ(ref.topic, 1);
}

// The source starts with a UTF-8 byte order mark and mixes CR LF with LF line ends. Indented
// "weiter" joins the line before it with a single space. The two blank lines between texts become
// two empty paragraphs, but those after .topic and before the next .topic vanish. A line starting
// with '|' keeps its leading spaces and is not wrapped.
TEST(HelpCompiler, EscapesFixedLinesAndBlankLines) {
  std::string error;
  auto data = help::CompileHelpSource(
      "\xEF\xBB\xBF.topic A 5\r\n\r\nein \\{Text\\}\r\n  weiter\r\n\r\n\r\n|  fest {B:B}\r\n\r\n"
      ".topic B\nb\n",
      error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->topics.size(), 2u);
  EXPECT_EQ(data->topics[0].paragraphs,
            (std::vector<Paragraph>{
                {"ein {Text} weiter", true}, {"", false}, {"", false}, {"  fest B", false}}));
  // Topic 1, paragraph 3, offset 7, length 1: the offset counts the text without markup, so "
  // fest " puts B at 7.
  EXPECT_EQ(data->topics[0].crossRefs, (std::vector<CrossRef>{{1, 3, 7, 1}}));
  // B has no context number and so no index entry; only a cross reference reaches it.
  EXPECT_EQ(data->index, (std::vector<IndexEntry>{{5, 0}}));
}

TEST(HelpCompiler, ReportsSourceErrorsWithTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"", "0: no topic"},
      {"Text\n", "1: text before the first .topic"},
      {".topic\n", "1: .topic needs a name"},
      {".topic A\n.topic A\n", "2: topic A is there twice"},
      {".topic A 0\n", "1: bad help context 0 (1 to 65535, hex with h)"},
      {".topic A 10000h\n", "1: bad help context 10000h (1 to 65535, hex with h)"},
      {".topic A 13\n.topic B 0Dh\n", "2: help context 0Dh already belongs to line 1"},
      {".topic A\n{Text}\n", "2: a cross reference is {keyword:topic}"},
      {".topic A\n{:A}\n", "2: a keyword has 1 to 255 characters"},
      {".topic A\n{Text:A\n", "2: '{' without '}'"},
      {".topic A\nText}\n", "2: '}' without '{'"},
      {".topic A\n{a{b:A}\n", "2: '{' inside a cross reference"},
      {".topic A\n\n{Text:Nirgends}\n", "3: no topic Nirgends"},
      {".topic A\n\tTab\n", "2: character not in code page 437 or a control character"},
      {".topic A\n€\n", "2: character not in code page 437 or a control character"},
      {".topic A\n\xC3\n", "2: invalid UTF-8"},
      {".topic A:B\n", "1: a topic name has no ':', '{' or '}'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(help::CompileHelpSource(c.source, error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

TEST(HelpCompiler, ATopicTooLargeIsNamedWithItsFirstLine) {
  // 65536 blank lines between two texts: more paragraphs than a topic holds.
  std::string source =
      ".topic A\nText\n.topic B\nText\n" + std::string(0x10000, '\n') + "Text\n.topic C\nText\n";
  std::string error;
  EXPECT_FALSE(help::CompileHelpSource(source, error));
  EXPECT_EQ(error, "3: topic B too large");
}

}  // namespace
}  // namespace fw::testing
