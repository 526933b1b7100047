// One command line as COMMAND.COM reads it: redirections are taken out
// wherever they stand, then comes the command word, and the rest is the
// command tail exactly as a program receives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace command_processor {

struct CommandLine {
  bool quiet = false;                 // a leading '@': a batch file does not echo it
  std::string command;                // "cd\", "C:\TEMP\UNZIP.EXE", "D:", "" for a blank line
  std::string arguments;              // the tail, with its leading delimiter (" -e -o X ")
  std::optional<std::string> input;   // <FILE
  std::optional<std::string> output;  // >FILE or >>FILE
  bool append = false;                // >>
  std::string error;                  // a DOS message when the line cannot be run
};

CommandLine ParseCommandLine(std::string_view text);

// Blank, tab, ',', ';' and '=' separate parameters, as in DOS; a '/' starts
// a switch of its own ("*.TXT/W" is two words).
std::vector<std::string> Words(std::string_view arguments);

// Whether a word is a switch ("/W").
bool IsSwitch(std::string_view word);

// Removes blanks and tabs at both ends.
std::string_view Trim(std::string_view s);

}  // namespace command_processor
