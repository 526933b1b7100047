// The unpacker's command line: -e extract, -o replace existing files
// without asking, -@LIST write the entry names to LIST; then the archive.
// Options may be joined ("-eo"). Without -e and -@ the archive is extracted.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace unpacker {

struct Options {
  bool extract = false;
  bool overwrite = false;
  std::optional<std::string> list_file;
  std::string archive;
  std::string error;  // what is wrong with the command line
};

Options ParseOptions(const std::vector<std::string>& words);

}  // namespace unpacker
