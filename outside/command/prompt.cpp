/*
 * Expands the $ codes of a prompt format in one pass from left to right; text that a code puts in
 * is not scanned again.
 */
#include "outside/command/prompt.h"

#include "pc/machine/cp437.h"

namespace command_processor {

std::string ExpandPrompt(std::string_view format, std::string_view current_directory) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A '$' at the very end has no code and is dropped.
    if (format[i] != '$' || i + 1 >= format.size()) {
      if (format[i] != '$') out += format[i];
      continue;
    }
    // The increment consumes the code, so "$$P" shows "$P" and not the directory.
    switch (pc::cp437::ToUpper(static_cast<uint8_t>(format[++i]))) {
      case 'P':
        out += current_directory;
        break;
      case 'N':
        out += current_directory.substr(0, 1);
        break;
      case 'G':
        out += '>';
        break;
      case 'L':
        out += '<';
        break;
      case 'B':
        out += '|';
        break;
      case 'Q':
        out += '=';
        break;
      case '$':
        out += '$';
        break;
      case '_':
        out += "\r\n";
        break;
      default:
        break;
    }
  }
  return out;
}

}  // namespace command_processor
