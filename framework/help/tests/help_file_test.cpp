// Reading help files that are missing or damaged: the stream's status tells,
// nothing crashes, and every context is then without help.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "framework/help/tests/help_test_files.h"
#include "pc/dos/file.h"
#include "pc/testing/scoped_process.h"

namespace fw::testing {
namespace {

class HelpFile : public ::testing::Test {
 protected:
  // The status a help file on `bytes` leaves; its topics must all read.
  int StatusOf(const std::string& bytes) {
    PutFile("C:\\TEST.HLF", bytes);
    std::unique_ptr<THelpFile> file(OpenHelpFile("C:\\TEST.HLF"));
    for (int i = 0; i < file->TopicCount(); ++i) EXPECT_TRUE(file->ReadTopic(i));
    if (file->stream->status != stOk) {
      EXPECT_EQ(file->TopicCount(), 0);
      auto topic = file->GetTopic(13);
      EXPECT_EQ(topic->Data().paragraphs[0].text, " No help available in this context.");
    }
    return file->stream->status;
  }

  pc::testing::ScopedProcess process_;
  const std::string good_ = SampleFile();
};

TEST_F(HelpFile, MissingFileGivesAnInitErrorWithTheDosCode) {
  std::unique_ptr<THelpFile> file(OpenHelpFile("C:\\NIRGENDS\\TEXT.HLF"));
  EXPECT_EQ(file->stream->status, stInitError);
  EXPECT_EQ(file->stream->errorInfo, 3);
  std::unique_ptr<THelpFile> other(OpenHelpFile("C:\\TEXT.HLF"));
  EXPECT_EQ(other->stream->status, stInitError);
  EXPECT_EQ(other->stream->errorInfo, 2);
  EXPECT_EQ(other->TopicCount(), 0);
  EXPECT_EQ(other->GetTopic(1)->Data().paragraphs[0].text, " No help available in this context.");
}

TEST_F(HelpFile, DeletingTheHelpFileClosesItsStream) {
  PutFile("C:\\TEST.HLF", good_);
  // More rounds than a program has handles.
  for (int i = 0; i < 2 * pc::dos::kMaxHandles; ++i) {
    std::unique_ptr<THelpFile> file(OpenHelpFile("C:\\TEST.HLF"));
    ASSERT_EQ(file->stream->status, stOk) << i;
  }
}

TEST_F(HelpFile, EveryCutOfTheFileIsRefused) {
  ASSERT_EQ(StatusOf(good_), stOk);
  for (std::size_t n = 0; n < good_.size(); ++n)
    EXPECT_NE(StatusOf(good_.substr(0, n)), stOk) << "cut at " << n;
}

TEST_F(HelpFile, DamagedFieldsAreRefused) {
  auto word = [](std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
  };
  // Offsets in the sample: header 14, 3 topic offsets, 6 index entries.
  const std::size_t index = 14 + 3 * 4;
  const std::size_t topic0 = index + 6 * 4;
  const std::size_t paragraphs0 = topic0 + 1 + 9;  // after "Übersicht"
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const Case cases[] = {
      {"magic", [](std::string& s) { s[0] = 'X'; }},
      {"version", [&](std::string& s) { word(s, 8, 2); }},
      {"topic count beyond the file", [&](std::string& s) { word(s, 10, 0xFFFF); }},
      {"index count beyond the file", [&](std::string& s) { word(s, 12, 0xFFFF); }},
      {"topic offset beyond the file", [&](std::string& s) { word(s, 16, 0x7FFF); }},
      {"index not ascending", [&](std::string& s) { word(s, index + 4, 1); }},
      {"index context 0", [&](std::string& s) { word(s, index, 0); }},
      {"index target topic missing", [&](std::string& s) { word(s, index + 2, 3); }},
      {"name beyond the file",  // of the last topic, at the third offset
       [&](std::string& s) {
         s[static_cast<uint8_t>(s[22]) | static_cast<uint8_t>(s[23]) << 8] = '\xFF';
       }},
      {"paragraph count huge", [&](std::string& s) { word(s, paragraphs0, 0xFFFF); }},
      {"paragraph flags", [&](std::string& s) { s[paragraphs0 + 2] = 0x03; }},
      {"paragraph length huge", [&](std::string& s) { word(s, paragraphs0 + 3, 0xFFF0); }},
      // The sample's last bytes: the one cross reference of its last topic.
      {"cross reference target missing", [&](std::string& s) { word(s, s.size() - 7, 3); }},
      {"cross reference paragraph missing", [&](std::string& s) { word(s, s.size() - 5, 9); }},
      {"cross reference beyond its paragraph", [&](std::string& s) { s[s.size() - 1] = '\x7F'; }},
      {"cross reference of length 0", [&](std::string& s) { s[s.size() - 1] = 0; }},
  };
  for (const auto& c : cases) {
    std::string bytes = good_;
    c.damage(bytes);
    EXPECT_NE(StatusOf(bytes), stOk) << c.what;
  }
}

// Random damage: whatever the bytes, reading ends with a status, and a file
// taken as good has topics that all read.
TEST_F(HelpFile, RandomDamageNeverCrashes) {
  std::mt19937 random(437);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good_;
    int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i)
      bytes[random() % bytes.size()] = static_cast<char>(random() & 0xFF);
    StatusOf(bytes);
  }
}

}  // namespace
}  // namespace fw::testing
