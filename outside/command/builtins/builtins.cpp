/*
 * Finds the function for a typed command word and gives the command functions their shared helpers
 * for parameters, drives, paths, file lists and variables. Find does not run anything; it pairs
 * the handler with its argument text for the caller. Parameters and SetVariable show their own
 * error messages, so a command that gets nullopt from Parameters can just return. ListFiles uses
 * the path helpers to complete a pattern before searching.
 */
#include "outside/command/builtins/builtins.h"

#include <array>

#include "outside/command/command_line.h"
#include "outside/command/messages.h"
#include "outside/command/output.h"
#include "pc/dos/env.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"

namespace command_processor::builtins {

namespace {

struct Entry {
  std::string_view name;
  Command run;
};

// The count must match the rows: a spare slot would hold an empty name and a null handler, which a
// word starting with a dot would reach in Find.
constexpr std::array<Entry, 27> kCommands = {{
    {"CALL", Call},   {"CD", Cd},         {"CHDIR", Cd}, {"CLS", Cls},     {"COPY", Copy},
    {"DEL", Del},     {"ERASE", Del},     {"DIR", Dir},  {"ECHO", Echo},   {"EXIT", Exit},
    {"GOTO", Goto},   {"IF", If},         {"MD", Md},    {"MKDIR", Md},    {"PATH", Path},
    {"PAUSE", Pause}, {"PROMPT", Prompt}, {"RD", Rd},    {"RMDIR", Rd},    {"REM", Rem},
    {"REN", Ren},     {"RENAME", Ren},    {"SET", Set},  {"SHIFT", Shift}, {"TYPE", Type},
    {"VER", Ver},     {"MODE", Mode},
}};

}  // namespace

std::optional<Invocation> Find(std::string_view command, std::string_view arguments) {
  std::string word = pc::cp437::ToUpper(command);
  for (const Entry& e : kCommands) {
    if (word == e.name) return Invocation{e.run, std::string(arguments)};
  }
  // "cd\Menu" runs CD with "\Menu": the tail is cut from command, not from word, to keep its case.
  // CDROM matches nothing, as R is no separator.
  for (const Entry& e : kCommands) {
    if (word.size() > e.name.size() && word.compare(0, e.name.size(), e.name) == 0 &&
        (word[e.name.size()] == '\\' || word[e.name.size()] == '.'))
      return Invocation{e.run, std::string(command.substr(e.name.size())) + std::string(arguments)};
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> Parameters(std::string_view arguments, std::size_t min,
                                                   std::size_t max, Switches switches) {
  std::vector<std::string> words;
  for (std::string& w : Words(arguments))
    if (switches == Switches::kCount || !IsSwitch(w)) words.push_back(std::move(w));
  // Skipped switches are already gone, so "A B /V" counts as two.
  if (words.size() < min) {
    Message(messages::kParameterMissing);
    return std::nullopt;
  }
  if (words.size() > max) {
    Message(messages::kTooManyParameters);
    return std::nullopt;
  }
  return words;
}

std::optional<int> DriveIndex(char letter) {
  auto c = pc::cp437::ToUpper(static_cast<uint8_t>(letter));
  if (c < 'A' || c > 'Z') return std::nullopt;
  return c - 'A';
}

std::string DirectoryPart(std::string_view path) {
  std::size_t end = path.find_last_of("\\:");
  return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

bool EndsInDirectory(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == ':');
}

bool IsDirectory(std::string_view path) {
  auto location = pc::dos::Locate(path);
  return location && location->exists && location->is_directory;
}

bool HasWildcards(std::string_view path) {
  return path.find_first_of("*?") != std::string_view::npos;
}

FileList ListFiles(std::string_view pattern, uint8_t attributes) {
  FileList list;
  list.pattern = std::string(pattern);
  if (EndsInDirectory(pattern))
    list.pattern += "*.*";
  else if (!HasWildcards(pattern) && IsDirectory(pattern))
    list.pattern += "\\*.*";
  // Taken from the completed pattern: "D:\MENU" became "D:\MENU\*.*", so this is "D:\MENU\" and
  // not "D:\".
  list.directory = DirectoryPart(list.pattern);
  auto search = pc::dos::FileSearch::First(list.pattern, attributes);
  // With no match, pattern and directory are still filled in; Del reads both before it looks at
  // files.
  if (!search) return list;
  do list.files.push_back(search->current());
  while (search->Next() == pc::dos::Error::kNone);
  return list;
}

void SetVariable(std::string_view name, std::string_view value) {
  if (pc::dos::SetEnv(name, value) != pc::dos::Error::kNone)
    Message(messages::kOutOfEnvironmentSpace);
}

}  // namespace command_processor::builtins
