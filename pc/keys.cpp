/*
 * Translates between characters, key names and the 16-bit key codes of the BIOS, with the scan
 * code in the high byte and the character in the low one. Parse turns a script of plain text and
 * {...} tokens into steps, getting its keys from ForCharacter and Named; Format goes the other way
 * and writes a code as such a word. All of them work from the constant tables at the top, so a
 * changed entry shows in both directions. Shift flags travel beside the code in Key, and Format
 * does not see them.
 */
#include "pc/keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "pc/bios_keyboard.h"
#include "pc/cp437.h"

namespace pc::keys {

namespace {

// Scan codes of the US layout, for each printable ASCII character; the
// shifted ones come with the Shift flag.
struct Printable {
  char plain, shifted;
  uint8_t scan;
};
// Covers the 94 characters from '!' to '~'. Space is missing here and is handled in ForCharacter.
// No character is both plain on one key and shifted on another, which the loops below rely on.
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
// These share scan codes with US keys, 0x1A with '[' for example, so only the low byte tells them
// apart. The last entry has the same code twice; the plain test comes first, so it never gets the
// Shift flag.
constexpr std::array<Umlaut, 4> kUmlauts = {
    {{0x81, 0x9A, 0x1A}, {0x94, 0x99, 0x27}, {0x84, 0x8E, 0x28}, {0xE1, 0xE1, 0x0C}}};

// Keys without a character: scan codes plain, with Shift, Ctrl and Alt.
// A 0 means the combination gives no key.
struct Special {
  const char* name;
  uint16_t plain, shifted, ctrl, alt;
};
// FindSpecial refers to some rows by index, so a row put in before "Del" would break its aliases.
constexpr std::array<Special, 26> kSpecials = {{
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},   {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920}, {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},    {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},  {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},   {"Down", 0x5000, 0x5000, 0x9100, 0xA000},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},  {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},   {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},   {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},
}};
// Stands outside the array, so FindSpecial and Format each have to check it separately.
constexpr Special kF12 = {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00};

// Shift is reported as the left Shift key.
uint8_t ShiftFlags(uint8_t modifiers) {
  uint8_t f = 0;
  if (modifiers & mod::kShift) f |= bios::shift::kLeftShift;
  if (modifiers & mod::kCtrl) f |= bios::shift::kCtrl;
  if (modifiers & mod::kAlt) f |= bios::shift::kAlt;
  return f;
}

// The casts matter: std::tolower is undefined for negative values, which a char of 0x80 or more
// may have.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Returns a pointer into the constant tables, or null for an unknown name.
const Special* FindSpecial(std::string_view name) {
  for (const Special& s : kSpecials)
    if (EqualsNoCase(name, s.name)) return &s;
  if (EqualsNoCase(name, kF12.name)) return &kF12;
  // Longer spellings for rows of kSpecials. They are only read; Format writes the table's own
  // names.
  if (EqualsNoCase(name, "Escape")) return &kSpecials[1];
  if (EqualsNoCase(name, "PageUp")) return &kSpecials[7];
  if (EqualsNoCase(name, "PageDown")) return &kSpecials[12];
  if (EqualsNoCase(name, "Insert")) return &kSpecials[13];
  if (EqualsNoCase(name, "Delete")) return &kSpecials[14];
  return nullptr;
}

}  // namespace

// Finds the key that types a CP437 character: 'a' gives 0x1E61, 'A' gives 0x1E41 with the Shift
// flag. The order of the tests counts, since the later ranges overlap the earlier cases.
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
  // Must come before the Ctrl range, which also contains 8, 9 and 13: Tab would otherwise become
  // Ctrl-I, 0x1709 instead of 0x0F09.
  switch (c) {
    case ' ':
      return Key{0x3920, 0};
    case '\r':
      return Key{0x1C0D, 0};
    case '\t':
      return Key{0x0F09, 0};
    case 0x1B:
      return Key{0x011B, 0};
    case '\b':
      return Key{0x0E08, 0};
    default:
      break;
  }
  // 3 is the third letter, 'c' with 0x2E63; its scan code with the low byte replaced gives 0x2E03.
  // The inner call always finds a key, as every letter is in kPrintables.
  if (c >= 1 && c <= 26) {
    // Ctrl + letter.
    auto letter = ForCharacter(static_cast<uint8_t>('a' + c - 1));
    return Key{static_cast<uint16_t>((letter->code & 0xFF00) | c), bios::shift::kCtrl};
  }
  if (c >= 0x80 || c == 0x7F) return Key{c, 0};  // typed with Alt + keypad
  // Left over are 0 and 0x1C to 0x1F.
  return std::nullopt;
}

// Gives the key for a character typed with modifiers held. Without Ctrl or Alt, Shift only selects
// the other character of the key, so '1' becomes '!'; otherwise the key's scan code decides.
std::optional<Key> ForCharacterWith(uint8_t c, uint8_t modifiers) {
  if (!(modifiers & (mod::kCtrl | mod::kAlt))) {
    if (modifiers & mod::kShift) {
      if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
      // Going on after a hit does no harm, since no shifted character is the plain one of another
      // key.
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
  // Taken from the modifiers asked for, not from the base key: Alt-! sets no Shift flag.
  uint8_t flags = ShiftFlags(modifiers);
  // Alt is tested first, so with Ctrl and Alt together the code is that of Alt, while the flags
  // show both.
  if (modifiers & mod::kAlt) {
    // The digits have codes of their own in place of their scan codes: Alt-3 is 0x78 + 2, so
    // 0x7A00.
    if (lower >= '1' && lower <= '9')
      return Key{static_cast<uint16_t>((0x78 + lower - '1') << 8), flags};
    if (lower == '0') return Key{0x8100, flags};
    if (lower == '-') return Key{0x8200, flags};
    if (lower == '=') return Key{0x8300, flags};
    return Key{static_cast<uint16_t>(scan << 8), flags};
  }
  // The letter's place in the alphabet becomes the low byte: Ctrl-C is 0x2E03.
  if (lower >= 'a' && lower <= 'z')
    return Key{static_cast<uint16_t>(scan << 8 | (lower - 'a' + 1)), flags};
  // Only these other keys give a code with Ctrl. Shifted characters were mapped back above, so
  // Ctrl-^ arrives here as '6'.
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

// Looks for a special key first, then takes a name of one byte as a character. With several
// modifiers Alt goes before Ctrl and Ctrl before Shift: Ctrl-Shift-F1 has the code 0x5E00, but
// both flags.
std::optional<Key> Named(std::string_view name, uint8_t modifiers) {
  if (const Special* s = FindSpecial(name)) {
    uint16_t code = (modifiers & mod::kAlt)     ? s->alt
                    : (modifiers & mod::kCtrl)  ? s->ctrl
                    : (modifiers & mod::kShift) ? s->shifted
                                                : s->plain;
    if (!code) return std::nullopt;
    return Key{code, ShiftFlags(modifiers)};
  }
  if (name.size() == 1) return ForCharacterWith(static_cast<uint8_t>(name[0]), modifiers);
  return std::nullopt;
}

// Tries the most readable form first: special key, character, Alt or Ctrl word, and last the raw
// {Key HHHH}, which fits any code.
std::string Format(uint16_t code) {
  uint8_t ch = static_cast<uint8_t>(code & 0xFF);
  uint8_t scan = static_cast<uint8_t>(code >> 8);
  // In the same order as codes[] below, which is searched from the front: a code shared by plain
  // and Shift, like that of Enter, comes out without a prefix.
  static const char* kModNames[] = {"", "Shift-", "Ctrl-", "Alt-"};
  auto named = [&](const Special& sp) -> std::string {
    const uint16_t codes[] = {sp.plain, sp.shifted, sp.ctrl, sp.alt};
    for (int m = 0; m < 4; ++m)
      if (codes[m] == code) return std::string("{") + kModNames[m] + sp.name + "}";
    return {};
  };
  // Space is left out so that 0x3920 is written as a blank and not as {Space}.
  for (const Special& sp : kSpecials)
    if (std::string_view(sp.name) != "Space")
      if (auto n = named(sp); !n.empty()) return n;
  if (auto n = named(kF12); !n.empty()) return n;
  // A character reads back as itself only when its own key gives this word.
  auto natural = ForCharacter(ch);
  // 0x0231 is the '1' key's own code; 0x4F31 has the same character but another scan code, and
  // ends up as {Key 4F31}.
  bool plain = natural && natural->code == code;
  // A bare '{' would open a token when read by Parse.
  if (plain && ch == '{') return "{{}";
  if (plain && ch >= 0x20 && ch != 0x7F) {
    std::string s;
    cp437::AppendUtf8(s, cp437::kUnicode[ch]);
    return s;
  }
  // No character, so the scan code must name the key: 0x1E00 gives {Alt-A}.
  if (ch == 0) {
    for (const Printable& p : kPrintables)
      if (p.scan == scan && std::isalpha(static_cast<unsigned char>(p.plain)))
        return std::string("{Alt-") + static_cast<char>(std::toupper(p.plain)) + "}";
    // The reverse of the digit rule in ForCharacterWith: 0x7A gives {Alt-3}.
    if (scan >= 0x78 && scan <= 0x80)
      return std::string("{Alt-") + static_cast<char>('1' + scan - 0x78) + "}";
    if (scan == 0x81) return "{Alt-0}";
  }
  // Needs the natural code: 0x2E03 gives {Ctrl-C}, while 0x320D fails, as character 13 belongs to
  // Enter.
  if (ch >= 1 && ch <= 26 && plain)
    return std::string("{Ctrl-") + static_cast<char>('A' + ch - 1) + "}";
  char buf[16];
  std::snprintf(buf, sizeof buf, "{Key %04X}", code);
  return buf;
}

// Reads the script from left to right, one step for each character or token. The first mistake
// ends it with nullopt and a message in `error`, and the steps read so far are dropped; an empty
// script gives an empty list.
std::optional<std::vector<Step>> Parse(std::string_view s, std::string& error) {
  std::vector<Step> steps;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '{') {
      std::size_t start = i;
      // Moves i past the character, so the message below can quote all of its bytes.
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
    // Only '{' needs this form; a '}' outside a token is typed as it stands.
    if (s.substr(i, 3) == "{{}") {
      Step st;
      st.key = *ForCharacter('{');
      steps.push_back(st);
      i += 3;
      continue;
    }
    auto close = s.find('}', i);
    if (close == std::string_view::npos) {
      error = "unterminated '{' in the keys";
      return std::nullopt;
    }
    std::string_view token = s.substr(i + 1, close - i - 1);
    // Set before the token is examined, so every kind of token goes on behind its '}'.
    i = close + 1;
    Step st;
    auto space = token.find(' ');
    // "Wait 500" splits into "Wait" and "500". Without a space the whole token is the word and the
    // argument is empty.
    std::string_view word = token.substr(0, space);
    std::string_view arg =
        space == std::string_view::npos ? std::string_view() : token.substr(space + 1);
    auto number = [](std::string_view t, int& out, int base = 10) {
      auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out, base);
      // The whole text must be used up: "12x" fails, and so does an empty text.
      return ec == std::errc() && p == t.data() + t.size();
    };
    // A bare {Wait} is not taken here and ends as an unknown key below.
    if (EqualsNoCase(word, "Wait") && !arg.empty()) {
      st.kind = Step::Kind::kWait;
      if (!number(arg, st.ms) || st.ms < 0) {
        error = "{Wait MS} needs milliseconds";
        return std::nullopt;
      }
    } else if (EqualsNoCase(word, "WaitText")) {
      st.kind = Step::Kind::kWaitText;
      // The text is everything after the first space, further spaces included, but it cannot hold
      // a '}'.
      st.text = std::string(arg);
      if (st.text.empty()) {
        error = "{WaitText TEXT} needs a text";
        return std::nullopt;
      }
    } else if (EqualsNoCase(word, "Mouse")) {
      st.kind = Step::Kind::kMouse;
      int b = 0;
      auto s1 = arg.find(' ');
      auto s2 = s1 == std::string_view::npos ? s1 : arg.find(' ', s1 + 1);
      // The missing second space is tested first, so the substr calls run only with both positions
      // found. For "10 5 1" they are 2 and 4.
      if (s2 == std::string_view::npos || !number(arg.substr(0, s1), st.x) ||
          !number(arg.substr(s1 + 1, s2 - s1 - 1), st.y) || !number(arg.substr(s2 + 1), b)) {
        error = "{Mouse X Y BUTTONS} needs three numbers";
        return std::nullopt;
      }
      st.buttons = static_cast<uint16_t>(b);
    } else if (EqualsNoCase(word, "Key") && !arg.empty()) {
      int code = 0;
      // Reads back what Format writes for a code without a name: "1C0D" gives 0x1C0D. The flags
      // stay 0.
      if (!number(arg, code, 16) || code < 0 || code > 0xFFFF) {
        error = "{Key HHHH} needs a hex word";
        return std::nullopt;
      }
      st.key = {static_cast<uint16_t>(code), 0};
    } else {
      uint8_t modifiers = 0;
      // Starts from the whole token, not the word, so that a space can itself be the key, as in
      // "{Alt- }".
      std::string_view name = token;
      for (;;) {
        // Prefixes may come in any order. The size must exceed the prefix so that a name remains:
        // "Alt--" leaves "-", while "Alt-" alone stays whole and is refused as unknown.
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
