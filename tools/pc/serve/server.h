// pc serve: one machine over HTTP and WebSocket (Boost.Beast). The page
// and its assets, and a socket per viewer carrying the terminal front
// end's output to the page and the page's keys and mouse back to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pc_serve {

struct ServeOptions {
  std::string name;               // the machine's name on the page
  std::vector<std::string> argv;  // the pc that runs the machine, argv[0] a path
  std::string listen = "127.0.0.1:0";
  std::filesystem::path web_dir;  // the page's files
  bool view_only = false;         // nobody types: only the watching URL
};

// Listens, prints the URLs on standard output, runs the machine until it
// ends; the exit code of its pc (128 + N after signal N), or 2 after
// saying on standard error why it cannot.
int Serve(const ServeOptions& options);

}  // namespace pc_serve
