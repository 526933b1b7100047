// The commands COMMAND.COM carries out itself, one file each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dir.h"

namespace command_processor {
class Shell;
}

namespace command_processor::builtins {

using Command = void (*)(Shell& shell, std::string_view arguments);

struct Invocation {
  Command run;
  std::string arguments;
};

// The built-in command a command word names, without regard to case. As in
// DOS the name may run straight into a backslash or a dot ("cd\", "cd..",
// "echo."), which then begins the arguments.
std::optional<Invocation> Find(std::string_view command, std::string_view arguments);

// "D:" on its own line.
void ChangeDrive(char letter);

void Call(Shell& shell, std::string_view arguments);
void Cd(Shell& shell, std::string_view arguments);
void Cls(Shell& shell, std::string_view arguments);
void Copy(Shell& shell, std::string_view arguments);
void Del(Shell& shell, std::string_view arguments);
void Dir(Shell& shell, std::string_view arguments);
void Echo(Shell& shell, std::string_view arguments);
void Exit(Shell& shell, std::string_view arguments);
void Goto(Shell& shell, std::string_view arguments);
void If(Shell& shell, std::string_view arguments);
void Md(Shell& shell, std::string_view arguments);
void Mode(Shell& shell, std::string_view arguments);
void Path(Shell& shell, std::string_view arguments);
void Pause(Shell& shell, std::string_view arguments);
void Prompt(Shell& shell, std::string_view arguments);
void Rd(Shell& shell, std::string_view arguments);
void Rem(Shell& shell, std::string_view arguments);
void Ren(Shell& shell, std::string_view arguments);
void Set(Shell& shell, std::string_view arguments);
void Shift(Shell& shell, std::string_view arguments);
void Type(Shell& shell, std::string_view arguments);
void Ver(Shell& shell, std::string_view arguments);

// Whether switches ("/P") count among a command's parameters.
enum class Switches { kCount, kSkip };
// The parameters of a command when there are `min` to `max` of them;
// otherwise DOS's "Required parameter missing" or "Too many parameters" is
// shown and nullopt returned.
std::optional<std::vector<std::string>> Parameters(std::string_view arguments, std::size_t min,
                                                   std::size_t max,
                                                   Switches switches = Switches::kCount);

// Drive index (0 = A:) of a letter, nullopt for anything else.
std::optional<int> DriveIndex(char letter);
// The directory part of a path with its separator ("D:\MENU\" of
// "D:\MENU\*.TXT", "D:" of "D:*.TXT", "" of "*.TXT").
std::string DirectoryPart(std::string_view path);
// Whether a path ends where a file name would follow ("D:", "D:\MENU\").
bool EndsInDirectory(std::string_view path);
// Whether a path names an existing directory.
bool IsDirectory(std::string_view path);
bool HasWildcards(std::string_view path);

// The files a pattern matches; a directory or a drive stands for all its
// files ("D:\MENU" is "D:\MENU\*.*"). Hidden and system files only when
// `attributes` asks for them.
struct FileList {
  std::string pattern;    // as searched
  std::string directory;  // to put before each name
  std::vector<pc::dos::FoundFile> files;
};
FileList ListFiles(std::string_view pattern, uint8_t attributes);

// SET, PATH and PROMPT: sets the variable, or says "Out of environment
// space" and leaves it as it was.
void SetVariable(std::string_view name, std::string_view value);

}  // namespace command_processor::builtins
