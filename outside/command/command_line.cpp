#include "outside/command/command_line.h"

#include "outside/command/messages.h"

namespace command_processor {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDelimiter(char c) { return IsBlank(c) || c == ',' || c == ';' || c == '='; }
// A redirection's file name ends at a blank or the next redirection.
bool EndsFileName(char c) { return IsBlank(c) || c == '<' || c == '>' || c == '|'; }
// The command word ends where DOS stops reading a program name.
bool EndsCommandWord(char c) { return IsDelimiter(c) || c == '/' || c == '+'; }

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

namespace {

// Leading blanks and a '@' go; the command word ends where DOS stops
// reading a program name.
void SplitCommand(std::string_view s, CommandLine& line) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  if (!s.empty() && s.front() == '@') {
    line.quiet = true;
    s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  }
  std::size_t end = 0;
  while (end < s.size() && !EndsCommandWord(s[end]) && s[end] != '<' && s[end] != '>') ++end;
  line.command = std::string(s.substr(0, end));
  line.arguments = std::string(s.substr(end));
}

bool IsIf(std::string_view word) {
  return word.size() == 2 && (word[0] | 0x20) == 'i' && (word[1] | 0x20) == 'f';
}

}  // namespace

CommandLine ParseCommandLine(std::string_view text) {
  CommandLine line;
  // The redirections of an IF line belong to the command it may run.
  SplitCommand(text, line);
  if (IsIf(line.command)) return line;
  line = CommandLine{};
  std::string rest;
  for (std::size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '|') {
      line.error = std::string(messages::kNoPipes);
      return line;
    }
    if (c != '<' && c != '>') {
      rest += c;
      ++i;
      continue;
    }
    bool append = c == '>' && i + 1 < text.size() && text[i + 1] == '>';
    i += append ? 2 : 1;
    while (i < text.size() && IsBlank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !EndsFileName(text[i])) ++i;
    if (i == start) {
      line.error = std::string(messages::kSyntaxError);
      return line;
    }
    std::string name(text.substr(start, i - start));
    if (c == '<') {
      line.input = name;
    } else {
      line.output = name;
      line.append = append;
    }
  }
  SplitCommand(rest, line);
  return line;
}

std::vector<std::string> Words(std::string_view arguments) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : arguments) {
    if (IsDelimiter(c)) {
      flush();
    } else {
      if (c == '/') flush();
      word += c;
    }
  }
  flush();
  return words;
}

bool IsSwitch(std::string_view word) { return !word.empty() && word.front() == '/'; }

}  // namespace command_processor
