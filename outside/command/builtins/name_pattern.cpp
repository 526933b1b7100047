/*
 * Builds a target name from a source name and a pattern: both are split at their last dot, the
 * halves are merged separately and then joined again.
 */
#include "outside/command/builtins/name_pattern.h"

namespace command_processor::builtins {

namespace {

void Split(std::string_view s, std::string_view& base, std::string_view& ext, bool& has_dot) {
  std::size_t dot = s.rfind('.');
  has_dot = dot != std::string_view::npos;
  base = has_dot ? s.substr(0, dot) : s;
  ext = has_dot ? s.substr(dot + 1) : std::string_view();
}

// Position i of the pattern looks at position i of the source: "AB?D*" over "MENUBAR" gives
// "ABNDBAR". Past the source's end '?' and '*' add nothing.
std::string ApplyPart(std::string_view source, std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < source.size()) out += source.substr(i);
      break;
    }
    if (pattern[i] == '?') {
      if (i < source.size()) out += source[i];
    } else {
      out += pattern[i];
    }
  }
  return out;
}

}  // namespace

std::string ApplyNamePattern(std::string_view name, std::string_view pattern) {
  std::string_view name_base, name_ext, pattern_base, pattern_ext;
  bool name_dot, pattern_dot;
  Split(name, name_base, name_ext, name_dot);
  Split(pattern, pattern_base, pattern_ext, pattern_dot);
  std::string out = ApplyPart(name_base, pattern_base);
  // "*" alone keeps the whole name, extension included.
  if (!pattern_dot && pattern_base == "*") return std::string(name);
  std::string ext = pattern_dot ? ApplyPart(name_ext, pattern_ext) : std::string();
  // An empty extension takes its dot with it: "*." of "MENU.INI" is "MENU".
  if (!ext.empty()) out += '.' + ext;
  return out;
}

}  // namespace command_processor::builtins
