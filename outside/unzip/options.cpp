/*
 * Reads the words left to right into one Options and stops at the first error, leaving the fields
 * only partly filled, so callers must test error first.
 */
#include "outside/unzip/options.h"

namespace unpacker {

Options ParseOptions(const std::vector<std::string>& words) {
  Options o;
  bool asked_extract = false;
  for (const std::string& w : words) {
    if (w.size() < 2 || (w[0] != '-' && w[0] != '/')) {
      if (!o.archive.empty()) {
        o.error = "only one archive can be given";
        return o;
      }
      o.archive = w;
      continue;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      // Setting bit 0x20 makes letters lower case, so -E works as -e.
      char c = static_cast<char>(w[i] | 0x20);
      if (w[i] == '@') {
        if (i + 1 >= w.size()) {
          o.error = "-@ needs the name of the list file";
          return o;
        }
        // The rest of the word is the file name: "-eo@LIST" sets both options, "-@eo" lists into
        // "eo".
        o.list_file = w.substr(i + 1);
        break;
      }
      if (c == 'e') {
        asked_extract = true;
      } else if (c == 'o') {
        o.overwrite = true;
      } else {
        o.error = std::string("unknown option -") + w[i];
        return o;
      }
    }
  }
  if (o.archive.empty()) o.error = "no archive given";
  o.extract = asked_extract || !o.list_file;
  return o;
}

}  // namespace unpacker
