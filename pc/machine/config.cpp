/*
 * Turns machine.ini text into a MachineConfig and back. Parse walks the text line by line,
 * remembers the current section and checks each value as it comes; the first bad line ends it with
 * a message, so no half-read configuration is returned. Serialize writes the same sections in a
 * fixed order. Clock and colour values go through their own parse and format pairs, so a new form
 * has to be added on both sides.
 */
#include "pc/machine/config.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace pc {
namespace {

// Blank input gives an empty string, since both loops stop where the ends meet. Counting '\r' as
// blank lets CRLF files parse like LF ones.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// True only if the whole string is a number, so "" and "12x" are refused. "12x" still leaves 12 in
// out, so use out only after true.
template <class T>
bool ParseNumber(const std::string& s, T& out, int base = 10) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  return ec == std::errc() && p == s.data() + s.size();
}

// The last piece is pushed after the loop, so even "" gives one element and parts[0] is valid.
// "d," gives "d" and "", which Parse refuses as an unknown option.
std::vector<std::string> SplitComma(const std::string& s) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      parts.push_back(Trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(Trim(cur));
  return parts;
}

bool ParseBool(const std::string& s, bool& out) {
  auto v = Lower(s);
  if (v == "yes" || v == "true" || v == "on" || v == "1") return out = true, true;
  if (v == "no" || v == "false" || v == "off" || v == "0") return out = false, true;
  return false;
}

// sscanf writes straight into c, so fields may have changed even on false; ParseClock then
// discards c.
bool ParseTimeOfDay(const std::string& s, ClockConfig& c) {
  return std::sscanf(s.c_str(), "%d:%d:%d", &c.hour, &c.minute, &c.second) == 3 && c.hour >= 0 &&
         c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60;
}

}  // namespace

std::optional<ClockConfig> ParseClock(const std::string& text) {
  std::istringstream in(text);
  std::string mode;
  in >> mode;
  ClockConfig c;
  if (mode == "real") return c;
  if (mode == "offset") {
    std::string n;
    in >> n;
    // "offset -30" gives -30; from_chars takes no leading '+', so "+30" is refused.
    if (!ParseNumber(n, c.offset_seconds)) return std::nullopt;
    c.mode = ClockMode::kOffset;
    return c;
  }
  if (mode == "frozen") {
    std::string a, b;
    in >> a >> b;
    c.mode = ClockMode::kFrozen;
    // With two words the first is the date, and the time moves into a so that one check serves
    // both forms. With one word year stays 0, and FormatClock leaves the date out again.
    if (!b.empty()) {
      if (std::sscanf(a.c_str(), "%d-%d-%d", &c.year, &c.month, &c.day) != 3 || c.month < 1 ||
          c.month > 12 || c.day < 1 || c.day > 31)
        return std::nullopt;
      a = b;
    }
    if (!ParseTimeOfDay(a, c)) return std::nullopt;
    return c;
  }
  return std::nullopt;
}

std::string FormatClock(const ClockConfig& c) {
  char buf[64];
  switch (c.mode) {
    case ClockMode::kReal:
      return "real";
    case ClockMode::kOffset:
      return "offset " + std::to_string(c.offset_seconds);
    case ClockMode::kFrozen:
      if (c.year)
        std::snprintf(buf, sizeof buf, "frozen %04d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                      c.day, c.hour, c.minute, c.second);
      else
        std::snprintf(buf, sizeof buf, "frozen %02d:%02d:%02d", c.hour, c.minute, c.second);
      return buf;
  }
  return "real";
}

std::optional<MachineConfig> MachineConfig::Parse(const std::string& text,
                                                  const std::filesystem::path& base,
                                                  std::string& error) {
  MachineConfig cfg;
  std::istringstream in(text);
  std::string line, section;
  int number = 0;
  auto fail = [&](const std::string& what) {
    error = "machine.ini line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // In [environment] a ';' belongs to the value, as in PATH = C:\;C:\DOS. A '#' starts a comment
    // only as the first character of a trimmed line.
    if (auto semi = line.find(';'); semi != std::string::npos && section != "environment")
      line.erase(semi);
    std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    if (t.front() == '[') {
      if (t.back() != ']') return fail("unterminated section header");
      // A lone "[" has failed the check above, so size() - 2 cannot wrap.
      section = Lower(Trim(t.substr(1, t.size() - 2)));
      if (section != "machine" && section != "drives" && section != "environment")
        return fail("unknown section [" + section + "]");
      continue;
    }
    // Splitting at the first '=' leaves later ones in the value, as in D = d, total=10485760.
    auto eq = t.find('=');
    if (eq == std::string::npos) return fail("expected NAME = VALUE");
    std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
    if (section == "environment") {
      if (key.empty()) return fail("empty variable name");
      cfg.environment.emplace_back(key, value);
    } else if (section == "drives") {
      if (key.size() != 1 || !std::isalpha(static_cast<unsigned char>(key[0])))
        return fail("a drive is one letter");
      // Setting bit 20h makes the letter lower case: 'C' (43h) and 'c' (63h) both give 2, within
      // the 26 slots.
      int index = (key[0] | 0x20) - 'a';
      auto parts = SplitComma(value);
      if (parts[0].empty()) return fail("drive " + key + " has no host directory");
      DriveConfig d;
      d.host_dir = std::filesystem::path(parts[0]).is_absolute() ? std::filesystem::path(parts[0])
                                                                 : base / parts[0];
      for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        int64_t n = 0;
        // rfind with position 0 is a prefix test. A size that is negative or not a number fails
        // its condition and falls through to the error.
        if (p == "readonly")
          d.read_only = true;
        else if (p == "notready")
          d.not_ready = true;
        else if (p.rfind("total=", 0) == 0 && ParseNumber(p.substr(6), n) && n >= 0)
          d.total_bytes = n;
        else if (p.rfind("free=", 0) == 0 && ParseNumber(p.substr(5), n) && n >= 0)
          d.free_bytes = n;
        else
          return fail("unknown drive option '" + p + "'");
      }
      // A repeated letter replaces the earlier drive whole, options included.
      cfg.drives[static_cast<std::size_t>(index)] = d;
    } else if (section == "machine") {
      std::string k = Lower(key);
      if (k == "adapter") {
        unsigned v = 0;
        // from_chars takes no "0x" prefix, so "08" is accepted and "0x08" refused. The range is
        // checked before narrowing to a byte.
        if (!ParseNumber(value, v, 16) || v > 0xFF) return fail("adapter is a hex byte");
        cfg.adapter = static_cast<uint8_t>(v);
      } else if (k == "mouse") {
        if (!ParseBool(value, cfg.mouse)) return fail("mouse is yes or no");
      } else if (k == "cpu") {
        unsigned v = 0;
        if (!ParseNumber(value, v) || v > 9) return fail("cpu is a class from 0 to 9");
        cfg.cpu_class = static_cast<uint8_t>(v);
      } else if (k == "dos") {
        unsigned major = 0, minor = 0;
        // The two parts are separate integers, not a decimal fraction: "6.22" gives 6 and 22,
        // "5.1" gives minor 1.
        if (std::sscanf(value.c_str(), "%u.%u", &major, &minor) != 2 || major > 9 || minor > 99)
          return fail("dos is a version like 5.0");
        cfg.dos_major = static_cast<uint8_t>(major);
        cfg.dos_minor = static_cast<uint8_t>(minor);
      } else if (k == "clock") {
        auto c = ParseClock(value);
        if (!c) return fail("clock is real, frozen [YYYY-MM-DD] HH:MM:SS or offset SECONDS");
        cfg.clock = *c;
      } else if (k == "timescale") {
        char* end = nullptr;
        double v = std::strtod(value.c_str(), &end);
        // !(v > 0) also refuses NaN, which v <= 0 would let through, and the upper bound refuses
        // infinity.
        if (value.empty() || *end || !(v > 0) || v > 1000)
          return fail("timescale is a number above 0");
        cfg.time_scale = v;
      } else if (k == "printer" && !value.empty() && value[0] == '|') {
        // "| lp" gives the command "lp". The value names no file, so the spool path is set from
        // base.
        std::size_t command = value.find_first_not_of("| \t");
        if (command == std::string::npos) return fail("printer = | needs a command");
        cfg.printer_command = value.substr(command);
        cfg.printer = base / "printer.prn";
      } else if (k == "printer") {
        cfg.printer = std::filesystem::path(value).is_absolute() ? std::filesystem::path(value)
                                                                 : base / value;
      } else if (k == "paper") {
        if (!ParseBool(value, cfg.printer_paper)) return fail("paper is yes or no");
      } else if (k == "colours") {
        auto c = ParseTerminalColours(value);
        if (!c) return fail("colours is auto, ansi, 256 or truecolor");
        cfg.colours = *c;
      } else {
        return fail("unknown setting '" + key + "'");
      }
    } else {
      return fail("setting outside a section");
    }
  }
  // Waits until the lines are read, so the default fills in only where no printer path was set.
  if (cfg.printer.empty()) cfg.printer = base / "printer.prn";
  return cfg;
}

namespace {
// Both directions use this one table, so a name that is written can be read back. Names must match
// exactly, including case.
constexpr std::pair<TerminalColours, const char*> kTerminalColours[] = {
    {TerminalColours::kAuto, "auto"},
    {TerminalColours::kAnsi, "ansi"},
    {TerminalColours::k256, "256"},
    {TerminalColours::kTrueColour, "truecolor"},
};
}  // namespace

std::optional<TerminalColours> ParseTerminalColours(std::string_view text) {
  for (const auto& [colours, name] : kTerminalColours)
    if (text == name) return colours;
  return std::nullopt;
}

const char* TerminalColoursName(TerminalColours colours) {
  for (const auto& [c, name] : kTerminalColours)
    if (c == colours) return name;
  return "auto";
}

std::string MachineConfig::Serialize() const {
  std::ostringstream out;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X", adapter);
  // Without the int casts a uint8_t would be streamed as a character. A printer command is written
  // instead of the spool path, which Parse derives again from base.
  out << "[machine]\n"
      << "adapter = " << hex << "\n"
      << "mouse = " << (mouse ? "yes" : "no") << "\n"
      << "cpu = " << int(cpu_class) << "\n"
      << "dos = " << int(dos_major) << "." << int(dos_minor) << "\n"
      << "clock = " << FormatClock(clock) << "\n"
      << "timescale = " << time_scale << "\n"
      << "printer = " << (printer_command.empty() ? printer.string() : "| " + printer_command)
      << "\n"
      << "paper = " << (printer_paper ? "yes" : "no") << "\n"
      << "colours = " << TerminalColoursName(colours) << "\n"
      << "\n[drives]\n";
  for (std::size_t i = 0; i < drives.size(); ++i) {
    if (!drives[i]) continue;
    const DriveConfig& d = *drives[i];
    out << char('A' + i) << " = " << d.host_dir.string();
    // Tests whether a size is present, not its value, so total=0 is still written.
    if (d.total_bytes) out << ", total=" << *d.total_bytes;
    if (d.free_bytes) out << ", free=" << *d.free_bytes;
    if (d.read_only) out << ", readonly";
    if (d.not_ready) out << ", notready";
    out << "\n";
  }
  out << "\n[environment]\n";
  for (const auto& [k, v] : environment) out << k << " = " << v << "\n";
  return out.str();
}

}  // namespace pc
