// UNZIP.EXE (install.dat on the distribution disk): "-e -o ARCHIVE"
// extracts into the current DOS directory, replacing files without asking;
// "-@LIST ARCHIVE" writes the entry names to LIST. Exit code 0 on success;
// see exit_code.h for the others.
#include <string>
#include <vector>

#include "outside/unzip/archive.h"
#include "outside/unzip/extract.h"
#include "outside/unzip/list.h"
#include "outside/unzip/options.h"
#include "outside/unzip/report.h"
#include "pc/dos/env.h"
#include "pc/runtime/runtime.h"

namespace {

using unpacker::ExitCode;

int Body() {
  std::vector<std::string> words;
  for (int i = 1; i <= pc::dos::ParamCount(); ++i) words.push_back(pc::dos::ParamStr(i));
  unpacker::Options options = unpacker::ParseOptions(words);
  if (!options.error.empty()) {
    unpacker::Report("unzip: " + options.error);
    unpacker::Report("usage: unzip [-e] [-o] [-@LIST] ARCHIVE");
    return static_cast<int>(ExitCode::kUsage);
  }
  unpacker::Report("Archive:  " + options.archive);
  ExitCode code = ExitCode::kOk;
  auto archive = unpacker::Archive::Open(options.archive, code);
  if (!archive) return static_cast<int>(code);
  if (options.list_file)
    code = unpacker::Worst(code, unpacker::WriteList(*archive, *options.list_file));
  if (options.extract)
    code = unpacker::Worst(
        code, unpacker::ExtractAll(*archive, options.overwrite ? unpacker::Existing::kReplace
                                                               : unpacker::Existing::kKeep));
  return static_cast<int>(code);
}

}  // namespace

int main(int argc, char** argv) { return pc::rt::Main(argc, argv, Body); }
