#include <cstdlib>

#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "outside/command/shell.h"
#include "pc/dos/dir.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The next blank-separated word of `text`, which moves past it.
std::string_view NextWord(std::string_view& text) {
  text = Trim(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  std::string_view word = text.substr(0, end);
  text = Trim(text.substr(end));
  return word;
}

// A device name stands in every existing directory: "IF EXIST DIR\NUL" is
// how DOS asks whether a directory exists.
bool Exists(std::string_view path) {
  if (pc::dos::FileSearch::First(path, 0)) return true;
  auto q = pc::dos::Qualify(path);
  if (!q || q->components.empty() ||
      pc::dos::DeviceOf(q->components.back()) == pc::dos::Device::kNone)
    return false;
  q->components.pop_back();
  auto location = pc::dos::Locate(*q);
  return location && location->exists && location->is_directory;
}

}  // namespace

// IF [NOT] EXIST FILE command, IF [NOT] ERRORLEVEL N command (true when the
// last program's exit code is N or more), IF [NOT] A==B command.
void If(Shell& shell, std::string_view arguments) {
  std::string_view rest = Trim(arguments);
  bool negate = false;
  std::string_view probe = rest;
  if (pc::cp437::ToUpper(NextWord(probe)) == "NOT") {
    negate = true;
    rest = probe;
  }
  probe = rest;
  std::string keyword = pc::cp437::ToUpper(NextWord(probe));
  bool condition = false;
  if (keyword == "EXIST" || keyword == "ERRORLEVEL") {
    std::string_view operand = NextWord(probe);
    if (operand.empty()) {
      Message(messages::kSyntaxError);
      return;
    }
    condition = keyword == "EXIST" ? Exists(operand)
                                   : shell.errorlevel() >= std::atoi(std::string(operand).c_str());
    rest = probe;
  } else {
    std::size_t eq = rest.find("==");
    if (eq == std::string_view::npos) {
      Message(messages::kSyntaxError);
      return;
    }
    std::string_view left = Trim(rest.substr(0, eq));
    std::string_view after = rest.substr(eq + 2);
    std::string_view right = NextWord(after);
    condition = left == right;
    rest = after;
  }
  if (rest.empty()) {
    Message(messages::kSyntaxError);
    return;
  }
  if (condition != negate) shell.Run(rest);
}

}  // namespace command_processor::builtins
