/*
 * Loads a batch file into memory, expands its lines one at a time and finds the line a label
 * stands on. LoadBatch reads the lines first, then has BatchParameters split the arguments into
 * the list that ExpandBatchLine later draws %0 to %9 from. Expansion and label search keep no
 * state of their own: they work on what the caller passes in, with variable values coming through
 * the env callback.
 */
#include "outside/command/batch.h"

#include "outside/command/command_line.h"
#include "pc/machine/cp437.h"
#include "pc/machine/pstring.h"
#include "pc/runtime/text_file.h"

namespace command_processor {

namespace {

constexpr std::size_t kLabelLength = 8;

bool IsParameterDelimiter(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=';
}

// The label of a ":LABEL" text or a GOTO word: up to the first delimiter.
std::string LabelOf(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsParameterDelimiter(text[end])) ++end;
  // Both sides of a comparison are cut here, so LONGLABEL1 and LONGLABEL2 are the same label,
  // LONGLABE.
  return pc::cp437::ToUpper(pc::Cut(text.substr(0, end), kLabelLength));
}

}  // namespace

std::vector<std::string> BatchParameters(std::string_view name_as_typed,
                                         std::string_view arguments) {
  std::vector<std::string> parameters{std::string(name_as_typed)};
  std::string word;
  for (char c : arguments) {
    if (IsParameterDelimiter(c)) {
      // A run of delimiters yields no empty parameter: "A,,B" gives A and B.
      if (!word.empty()) parameters.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) parameters.push_back(word);
  return parameters;
}

std::optional<BatchFile> LoadBatch(std::string_view path, std::string_view name_as_typed,
                                   std::string_view arguments) {
  pc::dos::TextReader reader;
  if (reader.Open(path) != pc::dos::Error::kNone) return std::nullopt;
  BatchFile batch;
  while (!reader.Eof()) {
    std::string line;
    if (reader.ReadLine(line) != pc::dos::Error::kNone) break;
    batch.lines.push_back(line);
  }
  // The batch file was only read; its lines are all here.
  pc::dos::IgnoreError(reader.Close());
  batch.parameters = BatchParameters(name_as_typed, arguments);
  return batch;
}

std::string ExpandBatchLine(std::string_view line, const std::vector<std::string>& parameters,
                            const EnvLookup& env) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    if (i + 1 >= line.size()) break;
    char next = line[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next >= '0' && next <= '9') {
      // A digit is tested before a name, so %1X% is parameter 1, then X, then a dropped %.
      std::size_t index = static_cast<std::size_t>(next - '0');
      if (index < parameters.size()) out += parameters[index];
      ++i;
    } else {
      std::size_t close = line.find('%', i + 1);
      if (close == std::string_view::npos) continue;  // the lone % is dropped
      out += env(line.substr(i + 1, close - i - 1));
      // The loop's own ++i then steps past the closing %. The value itself is not scanned again,
      // so a % in it stays.
      i = close;
    }
  }
  return out;
}

std::optional<std::size_t> FindLabel(const std::vector<std::string>& lines,
                                     std::string_view label) {
  std::string_view wanted = Trim(label);
  if (!wanted.empty() && wanted.front() == ':') wanted.remove_prefix(1);
  std::string key = LabelOf(wanted);
  // An empty key would match a line holding just a colon.
  if (key.empty()) return std::nullopt;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view l = Trim(lines[i]);
    if (!l.empty() && l.front() == ':' && LabelOf(Trim(l.substr(1))) == key) return i;
  }
  return std::nullopt;
}

}  // namespace command_processor
