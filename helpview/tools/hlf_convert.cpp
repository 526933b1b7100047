// hlf-convert SOURCE.txt TARGET.HLF: writes a UTF-8 help text as the code
// page 437 bytes the help viewer reads. A build tool that runs on the host.
#include <fstream>
#include <iostream>
#include <sstream>

#include "helpview/tools/hlf_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: hlf-convert SOURCE.txt TARGET.HLF\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "hlf-convert: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto hlf = helpview::HlfFromUtf8(text.str(), error);
  if (!hlf) {
    std::cerr << "hlf-convert: " << argv[1] << ": " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << *hlf;
  return out ? 0 : 1;
}
