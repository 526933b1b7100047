// The page's files, read once when pc serve starts: the page itself and the
// terminal widget's script and style sheet, the page's icon.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pc_serve {

struct PageFile {
  std::string type;  // its Content-Type
  std::string body;
};

class PageFiles {
 public:
  // Every file of the page from `dir`; nullopt after saying in `error`
  // which one is missing.
  static std::optional<PageFiles> Load(const std::filesystem::path& dir, std::string& error);
  // The file of that name, null for none.
  const PageFile* Find(std::string_view name) const;

 private:
  std::map<std::string, PageFile, std::less<>> files_;
};

}  // namespace pc_serve
