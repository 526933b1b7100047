#include "outside/command/prompt.h"

#include "pc/cp437.h"

namespace command_processor {

std::string ExpandPrompt(std::string_view spec, std::string_view current_directory) {
  std::string out;
  for (std::size_t i = 0; i < spec.size(); ++i) {
    if (spec[i] != '$' || i + 1 >= spec.size()) {
      if (spec[i] != '$') out += spec[i];
      continue;
    }
    switch (pc::cp437::ToUpper(static_cast<uint8_t>(spec[++i]))) {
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
