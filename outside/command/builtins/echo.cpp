#include "outside/command/builtins/builtins.h"
#include "outside/command/command_line.h"
#include "outside/command/output.h"
#include "outside/command/shell.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

// ECHO shows the echo state, ECHO ON and ECHO OFF set it, ECHO. writes an
// empty line, and anything else is written after the one delimiter that
// follows the command word.
void Echo(Shell& shell, std::string_view arguments) {
  std::string_view text = arguments.empty() ? arguments : arguments.substr(1);
  if (arguments.empty() || (arguments.front() != '.' && Trim(text).empty())) {
    OutLine(shell.echo() ? "ECHO is on" : "ECHO is off");
    return;
  }
  if (arguments.front() != '.') {
    std::string word = pc::cp437::ToUpper(Trim(text));
    if (word == "ON" || word == "OFF") {
      shell.set_echo(word == "ON");
      return;
    }
  }
  OutLine(text);
}

}  // namespace command_processor::builtins
