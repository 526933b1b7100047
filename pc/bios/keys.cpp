/*
 * Translates between characters, named keys, the key notation and the 16-bit BIOS words with the
 * scan code in the high byte and the character in the low one. Parse turns the notation into
 * Steps: plain characters go through ForCharacter, braced keys through Named, which leads on to Of
 * for the table's keys or to ForCharacterWith for a single character. Format goes the other way
 * and asks ForCharacter which word a character naturally gives. Nothing here touches the machine's
 * state; results depend on the arguments and the constant tables alone.
 */
#include "pc/bios/keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "pc/bios/keyboard.h"
#include "pc/machine/cp437.h"

namespace pc::keys {

namespace {

// Scan codes of the US layout, for each printable ASCII character; the
// shifted ones come with the Shift flag.
struct Printable {
  char plain, shifted;
  uint8_t scan;
};
// Two characters a key cover 21h to 7Eh, each once, so a search finds one entry at most. Space is
// absent; ForCharacter gets it from kNamedKeys.
constexpr std::array<Printable, 47> kPrintables = {{
    {'1', '!', 0x02}, {'2', '@', 0x03},  {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08},  {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D},  {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14},  {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19},  {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20},  {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25},  {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30},  {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35},
}};

// The umlauts where a German keyboard has them.
struct Umlaut {
  uint8_t plain, shifted, scan;
};
// Bytes of code page 437, on scan codes that kPrintables uses for other characters. The last row
// has the same byte twice and so is found as the unshifted one.
constexpr std::array<Umlaut, 4> kUmlauts = {
    {{0x81, 0x9A, 0x1A}, {0x94, 0x99, 0x27}, {0x84, 0x8E, 0x28}, {0xE1, 0xE1, 0x0C}}};

// The notation's modifier bits are not the BIOS's: mod::kCtrl is 2, which as a BIOS flag would
// mean the left Shift key. So each bit is mapped by itself, and Shift counts as the left one.
uint8_t ShiftFlags(uint8_t modifiers) {
  uint8_t f = 0;
  if (modifiers & mod::kShift) f |= bios::shift::kLeftShift;
  if (modifiers & mod::kCtrl) f |= bios::shift::kCtrl;
  if (modifiers & mod::kAlt) f |= bios::shift::kAlt;
  return f;
}

// The casts matter: tolower is undefined for negative values, which bytes of UTF-8 have where char
// is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The test for an empty alias keeps an empty name, as in "{}", from matching a key that has no
// alias.
std::optional<NamedKey> FindNamed(std::string_view name) {
  for (const NamedKeyWords& k : kNamedKeys)
    if (EqualsNoCase(name, k.name) || (!k.alias.empty() && EqualsNoCase(name, k.alias)))
      return k.key;
  return std::nullopt;
}

}  // namespace

// The order of the searches decides. The named keys come before the Ctrl letters, so 0Dh is Enter
// and not Ctrl-M. Zero skips them, because extended keys have 0 as their character and would
// match.
std::optional<Key> ForCharacter(uint8_t c) {
  for (const Printable& p : kPrintables) {
    if (static_cast<uint8_t>(p.plain) == c) return Key{static_cast<uint16_t>(p.scan << 8 | c), 0};
    if (static_cast<uint8_t>(p.shifted) == c)
      return Key{static_cast<uint16_t>(p.scan << 8 | c), bios::shift::kLeftShift};
  }
  for (const Umlaut& u : kUmlauts) {
    if (u.plain == c) return Key{static_cast<uint16_t>(u.scan << 8 | c), 0};
    if (u.shifted == c) return Key{static_cast<uint16_t>(u.scan << 8 | c), bios::shift::kLeftShift};
  }
  // Enter, Tab, Esc, Backspace and Space type their control character.
  if (c != 0)
    for (const NamedKeyWords& k : kNamedKeys)
      if ((k.plain & 0xFF) == c) return Key{k.plain, 0};
  // For 03h the letter is 'c' with word 2E63h; its scan code stays and the character is replaced,
  // giving 2E03h. Every letter is in kPrintables, so the inner call always has a result.
  if (c >= 1 && c <= 26) {
    // Ctrl + letter.
    auto letter = ForCharacter(static_cast<uint8_t>('a' + c - 1));
    return Key{static_cast<uint16_t>((letter->code & 0xFF00) | c), bios::shift::kCtrl};
  }
  // No key of the tables types these, so the scan code is 0. Zero itself and the control codes
  // still left over have no key at all.
  if (c >= 0x80 || c == 0x7F) return Key{c, 0};  // typed with Alt + keypad
  return std::nullopt;
}

std::optional<Key> ForCharacterWith(uint8_t c, uint8_t modifiers) {
  if (!(modifiers & (mod::kCtrl | mod::kAlt))) {
    if (modifiers & mod::kShift) {
      // Letters are raised here and miss the loop below, which has no capitals on its plain side.
      // The loop serves the others: '1' becomes '!', and ForCharacter then adds the Shift flag.
      if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
      for (const Printable& p : kPrintables)
        if (static_cast<uint8_t>(p.plain) == c) c = static_cast<uint8_t>(p.shifted);
    }
    return ForCharacter(c);
  }
  // With Ctrl or Alt the BIOS looks at the key, not at Shift: Alt-! is Alt-1.
  uint8_t lower = (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c + 32) : c;
  for (const Printable& p : kPrintables)
    if (static_cast<uint8_t>(p.shifted) == c) lower = static_cast<uint8_t>(p.plain);
  auto base = ForCharacter(lower);
  if (!base) return std::nullopt;
  uint8_t scan = static_cast<uint8_t>(base->code >> 8);
  uint8_t flags = ShiftFlags(modifiers);
  // Alt is tested before Ctrl, so with both held the Alt word is given while the flags name both.
  if (modifiers & mod::kAlt) {
    // The digit row does not use its own scan codes with Alt: '1' gives 7800h, '5' 7C00h and '9'
    // 8000h, with 0, minus and equals following.
    if (lower >= '1' && lower <= '9')
      return Key{static_cast<uint16_t>((0x78 + lower - '1') << 8), flags};
    if (lower == '0') return Key{0x8100, flags};
    if (lower == '-') return Key{0x8200, flags};
    if (lower == '=') return Key{0x8300, flags};
    return Key{static_cast<uint16_t>(scan << 8), flags};
  }
  // Ctrl-X keeps scan code 2Dh and gets character 18h, the letter's place in the alphabet.
  if (lower >= 'a' && lower <= 'z')
    return Key{static_cast<uint16_t>(scan << 8 | (lower - 'a' + 1)), flags};
  // Besides the letters just these keys have a word with Ctrl; Ctrl-5, for one, gives none.
  switch (lower) {
    case '2':
      return Key{0x0300, flags};
    case '6':
      return Key{0x071E, flags};
    case '-':
      return Key{0x0C1F, flags};
    case '[':
      return Key{0x1A1B, flags};
    case ']':
      return Key{0x1B1D, flags};
    case '\\':
      return Key{0x2B1C, flags};
    default:
      return std::nullopt;
  }
}

std::optional<Key> Of(NamedKey key, uint8_t modifiers) {
  const NamedKeyWords& k = WordsOf(key);
  uint16_t code = (modifiers & mod::kAlt)     ? k.alt
                  : (modifiers & mod::kCtrl)  ? k.ctrl
                  : (modifiers & mod::kShift) ? k.shifted
                                              : k.plain;
  // A zero in the chosen column means that the combination types nothing. There is no falling back
  // to a weaker modifier.
  if (!code) return std::nullopt;
  return Key{code, ShiftFlags(modifiers)};
}

std::optional<Key> Named(std::string_view name, uint8_t modifiers) {
  if (auto key = FindNamed(name)) return Of(*key, modifiers);
  // One byte only: a letter that takes two bytes in UTF-8 is not found here.
  if (name.size() == 1) return ForCharacterWith(static_cast<uint8_t>(name[0]), modifiers);
  return std::nullopt;
}

// Tries the named keys first, then the character itself, the Alt and Ctrl forms, and last the raw
// word, which can express any code.
std::string Format(uint16_t code) {
  uint8_t ch = static_cast<uint8_t>(code & 0xFF);
  uint8_t scan = static_cast<uint8_t>(code >> 8);
  static const char* kModNames[] = {"", "Shift-", "Ctrl-", "Alt-"};
  for (const NamedKeyWords& k : kNamedKeys) {
    // Space reads back as the character it types.
    if (k.key == NamedKey::kSpace) continue;
    // Same order as kModNames. The first match wins, so a word that stands in two columns gets the
    // name with the lesser modifier.
    const uint16_t codes[] = {k.plain, k.shifted, k.ctrl, k.alt};
    for (int m = 0; m < 4; ++m)
      if (codes[m] == code) return std::string("{") + kModNames[m] + std::string(k.name) + "}";
  }
  // A character reads back as itself only when its own key gives this word.
  auto natural = ForCharacter(ch);
  // 1E61h is what 'a' gives and reads back as "a"; 0061h has the same character but another scan
  // code and becomes {Key 0061}.
  bool plain = natural && natural->code == code;
  if (plain && ch == '{') return "{{}";
  if (plain && ch >= 0x20 && ch != 0x7F) {
    std::string s;
    cp437::AppendUtf8(s, cp437::kUnicode[ch]);
    return s;
  }
  if (ch == 0) {
    for (const Printable& p : kPrintables)
      if (p.scan == scan && std::isalpha(static_cast<unsigned char>(p.plain)))
        return std::string("{Alt-") + static_cast<char>(std::toupper(p.plain)) + "}";
    if (scan >= 0x78 && scan <= 0x80)
      return std::string("{Alt-") + static_cast<char>('1' + scan - 0x78) + "}";
    if (scan == 0x81) return "{Alt-0}";
  }
  if (ch >= 1 && ch <= 26 && plain)
    return std::string("{Ctrl-") + static_cast<char>('A' + ch - 1) + "}";
  // Four hex digits at most make ten characters, so the buffer suffices.
  char buf[16];
  std::snprintf(buf, sizeof buf, "{Key %04X}", code);
  return buf;
}

// All or nothing: the first bad piece sets `error` and drops the steps gathered so far. On success
// `error` is left untouched.
std::optional<std::vector<Step>> Parse(std::string_view s, std::string& error) {
  std::vector<Step> steps;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '{') {
      // DecodeUtf8 moves `i` past the character, so its start is kept for the message.
      std::size_t start = i;
      auto u = cp437::DecodeUtf8(s, i);
      if (!u) {
        error = "invalid UTF-8 in the keys";
        return std::nullopt;
      }
      auto code = cp437::FromUnicode(*u);
      auto key = code ? ForCharacter(*code) : std::nullopt;
      if (!key) {
        error = "no key types '" + std::string(s.substr(start, i - start)) + "'";
        return std::nullopt;
      }
      Step st;
      st.key = *key;
      steps.push_back(st);
      continue;
    }
    if (s.substr(i, 3) == "{{}") {
      Step st;
      st.key = *ForCharacter('{');
      steps.push_back(st);
      i += 3;
      continue;
    }
    // The first '}' ends the token, so a WaitText text cannot contain one.
    auto close = s.find('}', i);
    if (close == std::string_view::npos) {
      error = "unterminated '{' in the keys";
      return std::nullopt;
    }
    std::string_view token = s.substr(i + 1, close - i - 1);
    i = close + 1;
    Step st;
    auto space = token.find(' ');
    std::string_view word = token.substr(0, space);
    std::string_view arg =
        space == std::string_view::npos ? std::string_view() : token.substr(space + 1);
    // The whole text must be a number: "12x", an empty text, a leading space and an overflow all
    // fail.
    auto number = [](std::string_view t, int& out, int base = 10) {
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out, base);
      return ec == std::errc() && p == t.data() + t.size();
    };
    if (EqualsNoCase(word, "Wait") && !arg.empty()) {
      st.kind = Step::Kind::kWait;
      if (!number(arg, st.ms) || st.ms < 0) {
        error = "{Wait MS} needs milliseconds";
        return std::nullopt;
      }
    } else if (EqualsNoCase(word, "WaitText")) {
      st.kind = Step::Kind::kWaitText;
      st.text = std::string(arg);
      if (st.text.empty()) {
        error = "{WaitText TEXT} needs a text";
        return std::nullopt;
      }
    } else if (EqualsNoCase(word, "Mouse")) {
      st.kind = Step::Kind::kMouse;
      int b = 0;
      auto s1 = arg.find(' ');
      // A missing first space carries over into `s2`, so one test below catches both.
      auto s2 = s1 == std::string_view::npos ? s1 : arg.find(' ', s1 + 1);
      if (s2 == std::string_view::npos || !number(arg.substr(0, s1), st.x) ||
          !number(arg.substr(s1 + 1, s2 - s1 - 1), st.y) || !number(arg.substr(s2 + 1), b)) {
        error = "{Mouse X Y BUTTONS} needs three numbers";
        return std::nullopt;
      }
      st.buttons = static_cast<uint16_t>(b);
    } else if (EqualsNoCase(word, "Key") && !arg.empty()) {
      int code = 0;
      if (!number(arg, code, 16) || code < 0 || code > 0xFFFF) {
        error = "{Key HHHH} needs a hex word";
        return std::nullopt;
      }
      st.key = {static_cast<uint16_t>(code), 0};
    } else {
      uint8_t modifiers = 0;
      // Starts again from the whole token. Prefixes come off in any order, and the length tests
      // leave at least one character as the name: "Alt--" is Alt with the minus key.
      std::string_view name = token;
      for (;;) {
        if (name.size() > 6 && EqualsNoCase(name.substr(0, 6), "Shift-")) {
          modifiers |= mod::kShift;
          name.remove_prefix(6);
        } else if (name.size() > 5 && EqualsNoCase(name.substr(0, 5), "Ctrl-")) {
          modifiers |= mod::kCtrl;
          name.remove_prefix(5);
        } else if (name.size() > 4 && EqualsNoCase(name.substr(0, 4), "Alt-")) {
          modifiers |= mod::kAlt;
          name.remove_prefix(4);
        } else {
          break;
        }
      }
      auto key = Named(name, modifiers);
      if (!key) {
        error = "unknown key {" + std::string(token) + "}";
        return std::nullopt;
      }
      st.key = *key;
    }
    steps.push_back(st);
  }
  return steps;
}

}  // namespace pc::keys
