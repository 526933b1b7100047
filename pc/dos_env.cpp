/*
 * Looks up and changes the current process's environment, and splits its command tail into
 * parameters. The environment is a list of NAME=VALUE strings searched from the front, and nothing
 * is cached: each call reads the process again.
 */
#include "pc/dos_env.h"

#include "pc/cp437.h"
#include "pc/process.h"

namespace pc::dos {

namespace {
// An entry without '=' is all name.
std::size_t NameLength(const std::string& entry) {
  auto eq = entry.find('=');
  return eq == std::string::npos ? entry.size() : eq;
}

// Splits the tail at characters of code 32 or less, as the run-time does.
std::vector<std::string_view> Words(std::string_view tail) {
  // The words are views into the tail and hold only as long as it does.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && static_cast<uint8_t>(tail[i]) <= 32) ++i;
    std::size_t start = i;
    while (i < tail.size() && static_cast<uint8_t>(tail[i]) > 32) ++i;
    if (i > start) words.push_back(tail.substr(start, i - start));
  }
  return words;
}
}  // namespace

// Tells an unset variable (nullopt) from one with an empty value, a difference GetEnv drops.
std::optional<std::string> FindEnv(std::string_view name) {
  for (const std::string& e : Process::Current().environment()) {
    std::size_t n = NameLength(e);
    if (cp437::EqualsIgnoreCase(std::string_view(e).substr(0, n), name))
      return n < e.size() ? e.substr(n + 1) : std::string();
  }
  return std::nullopt;
}

std::string GetEnv(std::string_view name) { return FindEnv(name).value_or(""); }

// Names are stored in upper case. A changed variable keeps its place in the list, a new one goes
// to the end.
void SetEnv(std::string_view name, std::string_view value) {
  auto& env = Process::Current().environment();
  std::string upper = cp437::ToUpper(name);
  for (auto it = env.begin(); it != env.end(); ++it) {
    if (cp437::EqualsIgnoreCase(std::string_view(*it).substr(0, NameLength(*it)), name)) {
      if (value.empty())
        env.erase(it);
      else
        *it = upper + "=" + std::string(value);
      // Leaving at once matters: after the erase the iterator is no longer valid.
      return;
    }
  }
  // Removing a variable that is not set does nothing.
  if (!value.empty()) env.push_back(upper + "=" + std::string(value));
}

const std::string& CommandTail() { return Process::Current().tail(); }

int ParamCount() { return static_cast<int>(Words(CommandTail()).size()); }

std::string ParamStr(int index) {
  if (index == 0) return ProgramPath();
  auto words = Words(CommandTail());
  if (index < 0 || index > static_cast<int>(words.size())) return {};
  // Parameters count from 1: ParamStr(1) is words[0].
  return std::string(words[static_cast<std::size_t>(index - 1)]);
}

const std::string& ProgramPath() { return Process::Current().program_path(); }

Version DosVersion() {
  const auto& c = CurrentMachine().config();
  return {c.dos_major, c.dos_minor};
}

}  // namespace pc::dos
