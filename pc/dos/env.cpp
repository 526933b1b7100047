/*
 * Reads and changes the environment strings, command tail and program path held by the current
 * Process. Names are matched without regard to case up to the "=", and a changed variable is
 * stored with its name in upper case. SetEnv measures the block as DOS would lay it out and
 * refuses growth past its capacity.
 */
#include "pc/dos/env.h"

#include <algorithm>

#include "pc/machine/cp437.h"
#include "pc/machine/process.h"

namespace pc::dos {

namespace {
// An entry without "=" is all name; FindEnv then reports it as set but empty.
std::size_t NameLength(const std::string& entry) {
  auto eq = entry.find('=');
  return eq == std::string::npos ? entry.size() : eq;
}

// Splits the tail at characters of code 32 or less, as the run-time does.
std::vector<std::string_view> Words(std::string_view tail) {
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

std::optional<std::string> FindEnv(std::string_view name) {
  for (const std::string& e : Environment()) {
    std::size_t n = NameLength(e);
    if (cp437::EqualsIgnoreCase(std::string_view(e).substr(0, n), name))
      return n < e.size() ? e.substr(n + 1) : std::string();
  }
  return std::nullopt;
}

std::string GetEnv(std::string_view name) { return FindEnv(name).value_or(""); }

const std::vector<std::string>& Environment() { return Process::Current().environment(); }

std::size_t EnvironmentBytes(const std::vector<std::string>& entries) {
  // Starts at 1 for the closing zero: "A=1" and "B=2" take 1 + 4 + 4 = 9 bytes.
  std::size_t bytes = 1;
  for (const std::string& e : entries) bytes += e.size() + 1;
  return bytes;
}

void SetEnvironmentCapacity(std::size_t bytes) {
  Process::Current().environment_capacity = std::min(bytes, kMaxEnvironment);
}

Error SetEnv(std::string_view name, std::string_view value) {
  Process& p = Process::Current();
  auto& env = p.environment();
  // Zero means that no capacity was set yet; the first change fixes it from the block as it
  // stands. 300 bytes round up to 304, and 130 become the minimum of 256.
  if (p.environment_capacity == 0)
    SetEnvironmentCapacity(std::max(kEnvironmentSize, (EnvironmentBytes(env) + 15) / 16 * 16));
  std::string upper = cp437::ToUpper(name);
  auto it = env.begin();
  while (it != env.end() &&
         !cp437::EqualsIgnoreCase(std::string_view(*it).substr(0, NameLength(*it)), name))
    ++it;
  std::size_t old_size = it == env.end() ? 0 : it->size() + 1;
  // The 2 stands for the "=" and the ending zero.
  std::size_t new_size = value.empty() ? 0 : upper.size() + value.size() + 2;
  // Only growth can fail, so a variable can still be removed or shortened in a full block.
  if (new_size > old_size && EnvironmentBytes(env) - old_size + new_size > p.environment_capacity)
    return Error::kInsufficientMemory;
  if (value.empty()) {
    if (it != env.end()) env.erase(it);
  } else if (it != env.end()) {
    *it = upper + "=" + std::string(value);
  } else {
    env.push_back(upper + "=" + std::string(value));
  }
  return Error::kNone;
}

const std::string& CommandTail() { return Process::Current().tail(); }

int ParamCount() { return static_cast<int>(Words(CommandTail()).size()); }

// Word 1 is the first of the tail, at index 0 of the list. The tail is split anew on each call.
std::string ParamStr(int index) {
  if (index == 0) return ProgramPath();
  auto words = Words(CommandTail());
  if (index < 0 || index > static_cast<int>(words.size())) return {};
  return std::string(words[static_cast<std::size_t>(index - 1)]);
}

const std::string& ProgramPath() { return Process::Current().program_path(); }

Version DosVersion() {
  const auto& c = CurrentMachine().config();
  return {c.dos_major, c.dos_minor};
}

}  // namespace pc::dos
