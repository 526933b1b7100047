/*
 * Works byte by byte, so multi-byte UTF-8 passes through unchanged and input that is not valid
 * UTF-8 is not rejected.
 */
#include "tools/pc/json/json_string.h"

#include <cstdio>

namespace pc_tool {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    // With a signed char, bytes from 0x80 up would be negative and pass the test for control
    // characters.
    auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace pc_tool
