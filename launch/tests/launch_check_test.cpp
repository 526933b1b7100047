/*
 * Covers the code comparison, the number reader and the row count with tables of literal cases.
 * SaverLaunch is not called here, as it takes its input from the running program's own parameters.
 * An expected nullopt means that the text must be refused as a whole, not read up to its first bad
 * character.
 */
#include "launch/launch_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace launch {
namespace {

// The refused cases differ by one character more or less, a leading blank, or case alone.
TEST(LaunchCode, OnlyTheWholeCodeMatches) {
  struct Case {
    std::string parameter;
    bool matches;
  } cases[] = {
      {"VLK1994SV04711", true},  {"VLK1994SV047111", false}, {" VLK1994SV04711", false},
      {"vlk1994sv04711", false}, {"VLK1994SV0471", false},   {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LaunchCodeMatches(c.parameter, "VLK1994SV04711"), c.matches) << c.parameter;
}

TEST(WholeNumber, ReadsAsTheRunTimeDoes) {
  // The limit applies to the value, not to the digit count: "$000000019" has nine digits and is
  // still 25, while "$100000000" needs a 33rd bit.
  struct Case {
    std::string text;
    std::optional<int32_t> value;
  } cases[] = {
      {"25", 25},
      {"$19", 25},
      {"$ff", 255},
      {" 25", 25},
      {"   -7", -7},
      {"+12", 12},
      {"-$10", -16},
      {"0025", 25},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$000000019", 25},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"25x", std::nullopt},
      {"25 ", std::nullopt},
      {"x25", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"$1G", std::nullopt},
      {"1A", std::nullopt},
      {"+-1", std::nullopt},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"0x19", std::nullopt},
  };
  // The quotes make leading and trailing blanks visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(RowCount, IsTheLowByteOfTheNumber) {
  // 281 is 256 + 25 and gives 25; -246 ends in the byte 0x0A and gives 10.
  struct Case {
    std::string text;
    std::optional<uint8_t> rows;
  } cases[] = {
      {"25", 25},  {"281", 25},  {"$19", 25},           {"33", 33},         {"0", 0}, {"256", 0},
      {"-1", 255}, {"-246", 10}, {"25x", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RowCount(c.text), c.rows) << '"' << c.text << '"';
}

}  // namespace
}  // namespace launch
