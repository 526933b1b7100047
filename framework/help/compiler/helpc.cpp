// helpc SOURCE.txt TARGET.HLF: compiles a UTF-8 help source into the
// framework's help file. A build tool that runs on the host.
#include <fstream>
#include <iostream>
#include <sstream>

#include "framework/help/compiler/help_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: helpc SOURCE.txt TARGET.HLF\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "helpc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto data = fw::help::CompileHelpSource(text.str(), error);
  if (!data) {
    std::cerr << argv[1] << ":" << error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << fw::help::Encode(*data);
  out.close();
  if (!out) {
    std::cerr << "helpc: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
