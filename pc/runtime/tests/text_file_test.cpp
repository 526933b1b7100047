/*
 * Writes raw bytes to a file in the C: directory of a scoped process and checks how TextReader
 * splits them when it opens the same file as C:\T.TXT. ReadAll collects the lines for the first
 * two tests; the last test calls the reader itself, since it must read beyond the end.
 */
#include "pc/runtime/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pc/testing/scoped_process.h"

namespace {

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t max = 255) {
  pc::testing::ScopedProcess p;
  // The temporary stream dies with this statement, so the bytes are flushed before Open.
  std::ofstream(p.c() / "T.TXT", std::ios::binary) << bytes;
  pc::dos::TextReader r;
  EXPECT_EQ(r.Open("C:\\T.TXT"), pc::dos::Error::kNone);
  std::vector<std::string> lines;
  // Asking Eof first keeps "a\r\n" at one line and an empty file at none.
  while (!r.Eof()) {
    std::string line;
    EXPECT_EQ(r.ReadLine(line, max), pc::dos::Error::kNone);
    lines.push_back(line);
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(TextReader, LineEndsAsTheRunTimeHasThem) {
  const struct {
    const char* bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\nb\nc", {"a\nb\nc"}},  // a lone LF is a character
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\x1A"
       "b\r\n",
       {"a"}},  // Ctrl-Z ends the text
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.bytes;
}

TEST(TextReader, LongLinesKeepTheirStartAndSkipTheRest) {
  // Of 70 characters 58 are kept; "next" coming second shows that the other 12 were consumed.
  EXPECT_EQ(ReadAll(std::string(70, 'x') + "\r\nnext\r\n", 58),
            (Lines{std::string(58, 'x'), "next"}));
}

TEST(TextReader, PastTheEndYieldsEmptyLines) {
  pc::testing::ScopedProcess p;
  std::ofstream(p.c() / "T.TXT") << "only\r\n";
  pc::dos::TextReader r;
  ASSERT_EQ(r.Open("C:\\T.TXT"), pc::dos::Error::kNone);
  std::string line;
  EXPECT_EQ(r.ReadLine(line), pc::dos::Error::kNone);
  EXPECT_EQ(line, "only");
  EXPECT_EQ(r.ReadLine(line), pc::dos::Error::kNone);
  EXPECT_EQ(line, "");
  EXPECT_TRUE(r.Eof());
}

}  // namespace
