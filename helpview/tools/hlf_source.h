// Help files are written as UTF-8 text and shipped as code page 437 bytes
// with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace helpview {

// The .hlf bytes of a UTF-8 text whose lines end in LF (or CR LF). On a
// character code page 437 lacks, nullopt and `error` names the line.
std::optional<std::string> HlfFromUtf8(std::string_view utf8, std::string& error);

}  // namespace helpview
