/*
 * Makes a token of 16 random bytes and compares one without stopping at the first difference; the
 * empty token that RandomToken gives on failure matches nothing.
 */
#include "tools/pc/serve/token.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

namespace pc_serve {

std::string RandomToken() {
  std::array<uint8_t, 16> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n <= 0) return {};
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

bool SameToken(std::string_view given, std::string_view token) {
  unsigned diff = given.size() == token.size() ? 0 : 1;
  // Runs over the whole token however short `given` is; missing characters count as 0.
  for (std::size_t i = 0; i < token.size(); ++i)
    diff |= static_cast<unsigned char>(token[i]) ^
            static_cast<unsigned char>(i < given.size() ? given[i] : 0);
  return diff == 0 && !token.empty();
}

}  // namespace pc_serve
