// Help files are written as UTF-8 text and shipped as code page 437 bytes
// with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace helpview {

// The .hlf bytes of a UTF-8 text whose lines end in LF (or CR LF). On a
// character code page 437 lacks, nullopt and `error` names the line.
// Text lines are padded with blanks so that, markers taken out, each covers
// the page width: the viewer blanks only the first row of a page, so a
// shorter line would leave the end of the line shown there before.
std::optional<std::string> HlfFromUtf8(std::string_view utf8, std::string& error);

// The page width a help text line covers.
inline constexpr std::size_t kShownWidth = 55;

}  // namespace helpview
