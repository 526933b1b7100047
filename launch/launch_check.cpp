/*
 * Decides from the command line whether a program may start. SaverLaunch compares parameter 1 with
 * the code, and only on a match does parameter 2 go through RowCount to ParseWholeNumber. A
 * refusal at any stage comes back as an empty optional, so the caller cannot tell a wrong code
 * from a bad number.
 */
#include "launch/launch_check.h"

#include "pc/dos/env.h"

namespace launch {

bool LaunchCodeMatches(std::string_view parameter, std::string_view code) {
  return parameter == code;
}

namespace {
int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  return v < base ? v : -1;
}
}  // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The index moves past one sign only, so in "+-1" the minus is read as a digit and refused.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == text.size()) return std::nullopt;
  // Decimal allows the magnitude of the most negative value; hexadecimal
  // fills the 32 bits as they are.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFu : negative ? 0x80000000u : 0x7FFFFFFFu;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Testing after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit arithmetic cannot overflow, however many digits follow.
    if (value > limit) return std::nullopt;
  }
  auto bits = static_cast<uint32_t>(value);
  // Two's complement by hand: "-$10" turns 0x10 into 0xFFFFFFF0, which is -16.
  if (negative) bits = ~bits + 1u;
  return static_cast<int32_t>(bits);
}

std::optional<uint8_t> RowCount(std::string_view parameter) {
  const std::optional<int32_t> number = ParseWholeNumber(parameter);
  if (!number) return std::nullopt;
  return static_cast<uint8_t>(static_cast<uint32_t>(*number) & 0xFFu);
}

std::optional<uint8_t> SaverLaunch(std::string_view code) {
  if (!LaunchCodeMatches(pc::dos::ParamStr(1), code)) return std::nullopt;
  return RowCount(pc::dos::ParamStr(2));
}

}  // namespace launch
