/*
 * Finds the help file by trying one candidate name after another until one is an ordinary file.
 * FindHelpFile works out the program's path first and passes its directory to FileSearch as the
 * list.
 */
#include "text/help_file_search.h"

#include "pc/dos/env.h"
#include "pc/dos/file.h"

namespace text {

namespace {

bool IsFile(const std::string& candidate) {
  auto a = pc::dos::GetAttributes(candidate);
  return a && !(*a & (pc::dos::attr::kDirectory | pc::dos::attr::kVolume));
}

// The directory part of a path, without its final "\" (FSplit's Dir).
std::string_view DirectoryOf(std::string_view path) {
  // "C:\TEXT\TEXT.EXE" gives "C:\TEXT"; a path without a separator gives an empty directory, which
  // leaves FileSearch only the bare name to try.
  std::size_t end = path.find_last_of("\\:");
  std::string_view dir =
      end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1);
  if (!dir.empty() && dir.back() == '\\') dir.remove_suffix(1);
  return dir;
}

}  // namespace

std::string FileSearch(std::string_view name, std::string_view list) {
  std::string candidate(name);
  if (IsFile(candidate)) return candidate;
  while (!list.empty()) {
    std::size_t semi = list.find(';');
    // Without a semicolon the count is npos, so the entry is the whole rest of the list.
    std::string_view entry = list.substr(0, semi);
    list = semi == std::string_view::npos ? std::string_view() : list.substr(semi + 1);
    if (entry.empty()) continue;
    candidate.assign(entry);
    if (candidate.back() != ':' && candidate.back() != '\\') candidate += '\\';
    candidate += name;
    if (IsFile(candidate)) return candidate;
  }
  return {};
}

pc::PString<79> FindHelpFile() {
  std::string program = pc::dos::DosVersion().major >= 3
                            ? pc::dos::ProgramPath()
                            : FileSearch("TEXT.EXE", pc::dos::GetEnv("PATH"));
  return FileSearch("TEXT.HLF", DirectoryOf(program));
}

}  // namespace text
