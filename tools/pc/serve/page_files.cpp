/*
 * Reads a fixed list of web files into memory once and answers lookups from there, so a request
 * can reach only a listed name and never a path on disk. Load gives all of them or nothing.
 */
#include "tools/pc/serve/page_files.h"

#include <fstream>
#include <sstream>

namespace pc_serve {

namespace {

struct Kind {
  const char* name;
  const char* type;
};

// Everything the page loads; nothing else is served.
constexpr Kind kFiles[] = {
    {"index.html", "text/html; charset=utf-8"},
    {"page.js", "text/javascript; charset=utf-8"},
    {"page.css", "text/css; charset=utf-8"},
    {"xterm.js", "text/javascript; charset=utf-8"},
    {"xterm.css", "text/css; charset=utf-8"},
    {"addon-fit.js", "text/javascript; charset=utf-8"},
    {"icon.svg", "image/svg+xml"},
};

}  // namespace

std::optional<PageFiles> PageFiles::Load(const std::filesystem::path& dir, std::string& error) {
  PageFiles page;
  for (const Kind& k : kFiles) {
    std::ifstream in(dir / k.name, std::ios::binary);
    std::ostringstream body;
    // Inserting a stream buffer that yields no characters sets the fail bit, so an empty file is
    // refused like one that cannot be opened.
    if (!(in && body << in.rdbuf())) {
      error = "the page's file " + (dir / k.name).string() + " is missing (./setup.sh installs it)";
      return std::nullopt;
    }
    page.files_.emplace(k.name, PageFile{k.type, body.str()});
  }
  return page;
}

const PageFile* PageFiles::Find(std::string_view name) const {
  auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second;
}

}  // namespace pc_serve
