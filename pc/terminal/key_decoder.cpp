#include "pc/terminal/key_decoder.h"

#include <array>

#include "pc/machine/cp437.h"

namespace pc::terminal {

namespace {

constexpr char kEsc = 0x1B;
// A sequence longer than this without its final byte is garbage.
constexpr std::size_t kMaxSequence = 64;

// One token taken from the front of the input: `used` bytes, maybe an event.
// used == 0: the token is not complete yet.
struct Step {
  std::size_t used = 0;
  std::optional<InputEvent> event;
};

constexpr Step kNeedMore{};

std::optional<InputEvent> KeyEvent(std::optional<keys::Key> key) {
  if (!key) return std::nullopt;
  InputEvent e;
  e.key = *key;
  return e;
}

using keys::NamedKey;

std::optional<InputEvent> Named(NamedKey key, uint8_t mods) {
  return KeyEvent(keys::Of(key, mods));
}

// The key of an ASCII character with modifiers.
std::optional<InputEvent> CharWith(char c, uint8_t mods) {
  return KeyEvent(keys::ForCharacterWith(static_cast<uint8_t>(c), mods));
}

// "ESC [ n ~" keys: xterm, tmux, the Linux console (its F13-F20 are the
// shifted F3-F10) and rxvt (7 Home, 8 End).
struct TildeKey {
  int number;
  NamedKey key;
  uint8_t mods;
};
// clang-format off
constexpr std::array<TildeKey, 28> kTildeKeys = {{
    {1, NamedKey::kHome, 0}, {2, NamedKey::kIns, 0}, {3, NamedKey::kDel, 0}, {4, NamedKey::kEnd, 0},
    {5, NamedKey::kPgUp, 0}, {6, NamedKey::kPgDn, 0}, {7, NamedKey::kHome, 0},
    {8, NamedKey::kEnd, 0}, {11, NamedKey::kF1, 0}, {12, NamedKey::kF2, 0}, {13, NamedKey::kF3, 0},
    {14, NamedKey::kF4, 0}, {15, NamedKey::kF5, 0}, {17, NamedKey::kF6, 0}, {18, NamedKey::kF7, 0},
    {19, NamedKey::kF8, 0}, {20, NamedKey::kF9, 0}, {21, NamedKey::kF10, 0},
    {23, NamedKey::kF11, 0}, {24, NamedKey::kF12, 0}, {25, NamedKey::kF3, keys::mod::kShift},
    {26, NamedKey::kF4, keys::mod::kShift}, {28, NamedKey::kF5, keys::mod::kShift},
    {29, NamedKey::kF6, keys::mod::kShift}, {31, NamedKey::kF7, keys::mod::kShift},
    {32, NamedKey::kF8, keys::mod::kShift}, {33, NamedKey::kF9, keys::mod::kShift},
    {34, NamedKey::kF10, keys::mod::kShift},
}};

// Keys named by the final byte of a CSI or SS3 sequence.
struct FinalKey {
  char final;
  NamedKey key;
  uint8_t mods;
};
constexpr std::array<FinalKey, 11> kFinalKeys = {{
    {'A', NamedKey::kUp, 0}, {'B', NamedKey::kDown, 0}, {'C', NamedKey::kRight, 0},
    {'D', NamedKey::kLeft, 0}, {'H', NamedKey::kHome, 0}, {'F', NamedKey::kEnd, 0},
    {'P', NamedKey::kF1, 0}, {'Q', NamedKey::kF2, 0}, {'R', NamedKey::kF3, 0},
    {'S', NamedKey::kF4, 0}, {'Z', NamedKey::kTab, keys::mod::kShift},
}};

// The application keypad, ESC O + final. Plain, a key gives what the PC's
// keypad gives with Num Lock on: the digit with the cursor key's scan code.
// With Shift, Ctrl or Alt it is the cursor key (`shifted`) with them.
struct KeypadKey {
  char final;
  uint16_t word;
  std::optional<NamedKey> shifted;  // none: the character with the modifiers
};
constexpr std::array<KeypadKey, 18> kKeypadKeys = {{
    {'p', 0x5230, NamedKey::kIns}, {'q', 0x4F31, NamedKey::kEnd}, {'r', 0x5032, NamedKey::kDown},
    {'s', 0x5133, NamedKey::kPgDn}, {'t', 0x4B34, NamedKey::kLeft}, {'u', 0x4C35, std::nullopt},
    {'v', 0x4D36, NamedKey::kRight}, {'w', 0x4737, NamedKey::kHome}, {'x', 0x4838, NamedKey::kUp},
    {'y', 0x4939, NamedKey::kPgUp}, {'n', 0x532E, NamedKey::kDel}, {'M', 0x1C0D, NamedKey::kEnter},
    {'k', 0x4E2B, std::nullopt}, {'l', 0x4E2B, std::nullopt}, {'m', 0x4A2D, std::nullopt},
    {'j', 0x372A, std::nullopt}, {'o', 0x352F, std::nullopt}, {'X', 0x0D3D, std::nullopt},
}};
// clang-format on

// The xterm modifier parameter: m - 1 = Shift 1 | Alt 2 | Ctrl 4 | Meta 8.
uint8_t Modifiers(int param) {
  if (param < 2) return 0;
  int bits = param - 1;
  uint8_t mods = 0;
  if (bits & 1) mods |= keys::mod::kShift;
  if (bits & (2 | 8)) mods |= keys::mod::kAlt;
  if (bits & 4) mods |= keys::mod::kCtrl;
  return mods;
}

// The parameters between ';'; of a parameter with ':' parts only the first.
std::vector<int> Params(std::string_view s) {
  std::vector<int> out{0};
  bool sub = false;
  for (char c : s) {
    if (c >= '0' && c <= '9' && !sub) {
      out.back() = out.back() * 10 + (c - '0');
      if (out.back() > 0x10FFFF) out.back() = 0x10FFFF;
    } else if (c == ';') {
      out.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    }
  }
  return out;
}

// Keypad 5 with Num Lock off (CSI E, SS3 E): the PC has no name for it.
std::optional<InputEvent> CenterKey(uint8_t mods) {
  uint16_t word = (mods & keys::mod::kAlt)     ? 0
                  : (mods & keys::mod::kCtrl)  ? 0x8F00
                  : (mods & keys::mod::kShift) ? 0x4C35
                                               : 0x4C00;
  if (!word) return std::nullopt;
  return KeyEvent(keys::Key{word, 0});
}

std::optional<InputEvent> FinalKeyEvent(char final, uint8_t mods) {
  if (final == 'E') return CenterKey(mods);
  for (const FinalKey& k : kFinalKeys)
    if (k.final == final) return Named(k.key, static_cast<uint8_t>(k.mods | mods));
  return std::nullopt;
}

// A key for an ASCII byte or a CP437 code that stands for itself.
std::optional<InputEvent> CharKey(uint8_t c, uint8_t mods) {
  // clang-format off
  switch (c) {
    case '\r': return Named(NamedKey::kEnter, mods);
    case '\t': return Named(NamedKey::kTab, mods);
    case 0x7F:
    case 0x08: return Named(NamedKey::kBackspace, mods);
    case 0x1B: return Named(NamedKey::kEsc, mods);
    case ' ': return Named(NamedKey::kSpace, mods);
    case 0x00: return CharWith('2', mods | keys::mod::kCtrl);
    case 0x1C: return CharWith('\\', mods | keys::mod::kCtrl);
    case 0x1D: return CharWith(']', mods | keys::mod::kCtrl);
    case 0x1E: return CharWith('6', mods | keys::mod::kCtrl);
    case 0x1F: return CharWith('-', mods | keys::mod::kCtrl);
    default: break;
  }
  // clang-format on
  if (c >= 1 && c <= 26) {
    return CharWith(static_cast<char>('a' + c - 1), static_cast<uint8_t>(mods | keys::mod::kCtrl));
  }
  if (mods == 0) return KeyEvent(keys::ForCharacter(c));
  auto key = keys::ForCharacterWith(c, mods);
  if (key && (mods & keys::mod::kAlt) && (key->code & 0xFF) == 0) {
    // With Alt the BIOS gives the key's word whatever Shift does: Alt-! is
    // Alt-1 (7800h). A character without a key of its own gives nothing.
    int scan = key->code >> 8;
    if (scan == 0) return std::nullopt;
    if (scan >= 0x02 && scan <= 0x0D) key->code = static_cast<uint16_t>((scan + 0x76) << 8);
  }
  return KeyEvent(key);
}

uint16_t ButtonBit(int sgr_button) {
  switch (sgr_button) {
    case 0:
      return 1;  // left
    case 1:
      return 4;  // middle
    case 2:
      return 2;  // right
    default:
      return 0;
  }
}

InputEvent MouseEvent(int column, int row, uint16_t buttons) {
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.column = column < 0 ? 0 : column;
  e.row = row < 0 ? 0 : row;
  e.buttons = buttons;
  return e;
}

// SGR report: b ; x ; y, M press or motion, m release.
InputEvent SgrMouse(const std::vector<int>& p, bool release, uint16_t& buttons) {
  int b = p.size() > 0 ? p[0] : 0;
  int x = p.size() > 1 ? p[1] : 1;
  int y = p.size() > 2 ? p[2] : 1;
  bool wheel = b & 64, motion = b & 32;
  if (!wheel) {
    if (motion) {
      if ((b & 3) == 3) buttons = 0;
    } else if (release) {
      buttons = static_cast<uint16_t>(buttons & ~ButtonBit(b & 3));
    } else {
      buttons = static_cast<uint16_t>(buttons | ButtonBit(b & 3));
    }
  }
  return MouseEvent(x - 1, y - 1, buttons);
}

// The old X10 report ESC [ M b x y, each byte offset by 32, for terminals
// that know no SGR reports.
InputEvent X10Mouse(std::string_view r, uint16_t& buttons) {
  int b = static_cast<uint8_t>(r[0]) - 32;
  if (!(b & 64)) {
    if ((b & 3) == 3)
      buttons = 0;
    else if (!(b & 32))
      buttons = static_cast<uint16_t>(buttons | ButtonBit(b & 3));
  }
  return MouseEvent(static_cast<uint8_t>(r[1]) - 33, static_cast<uint8_t>(r[2]) - 33, buttons);
}

// A character of the host: CP437's, or nothing.
std::optional<InputEvent> UnicodeKey(char32_t u, uint8_t mods) {
  auto code = cp437::FromUnicode(u);
  if (!code) {
    InputEvent refused;
    refused.kind = InputEvent::Kind::kRefused;
    return refused;
  }
  // The pictures of control codes (§ ¶ ☺ ...) come as typed with Alt and the
  // keypad, never as the control key of their code.
  if (*code < 0x20 || *code == 0x7F) return mods ? std::nullopt : KeyEvent(keys::Key{*code, 0});
  return CharKey(*code, mods);
}

// A key reported by its code point with modifiers apart (xterm's
// modifyOtherKeys: CSI 27 ; m ; c ~, and the CSI c ; m u form).
std::optional<InputEvent> CodePointKey(int c, uint8_t mods) {
  // clang-format off
  switch (c) {
    case 13: return Named(NamedKey::kEnter, mods);
    case 9: return Named(NamedKey::kTab, mods);
    case 27: return Named(NamedKey::kEsc, mods);
    case 8:
    case 127: return Named(NamedKey::kBackspace, mods);
    case 32: return Named(NamedKey::kSpace, mods);
    default: break;
  }
  // clang-format on
  if (c < 0x20) return CharKey(static_cast<uint8_t>(c), mods);
  return UnicodeKey(static_cast<char32_t>(c), mods);
}

// A byte with bit 7 set where the charset has no character: a meta key.
std::optional<InputEvent> MetaKey(uint8_t byte, uint8_t mods) {
  return CharKey(static_cast<uint8_t>(byte & 0x7F), mods | keys::mod::kAlt);
}

// A character from the front of `b` (no Esc): ASCII, the host's charset, or
// 8-bit meta.
Step ParseChar(std::string_view b, bool timed_out, uint8_t mods, const DecoderOptions& o) {
  auto lead = static_cast<uint8_t>(b[0]);
  if (lead == 0x08 && o.keys_apart)
    return {1, Named(NamedKey::kBackspace, mods | keys::mod::kCtrl)};
  if (lead < 0x80) return {1, CharKey(lead, mods)};
  if (!o.charset.utf8()) {
    char32_t u = o.charset.Decode(lead);
    return {1, u ? UnicodeKey(u, mods) : MetaKey(lead, mods)};
  }
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  bool valid = length > 0;
  for (std::size_t i = 1; valid && i < length && i < b.size(); ++i)
    valid = (static_cast<uint8_t>(b[i]) & 0xC0) == 0x80;
  if (valid && b.size() < length && !timed_out) return kNeedMore;
  // Not UTF-8: a meta key sends the character with bit 7 set.
  if (!valid || b.size() < length) return {1, MetaKey(lead, mods)};
  std::size_t pos = 0;
  auto u = cp437::DecodeUtf8(b.substr(0, length), pos);
  if (!u) return {length, std::nullopt};
  return {length, UnicodeKey(*u, mods)};
}

// ESC [ ... from the front of `b`.
// `extra` modifiers come from an Esc before the sequence.
Step ParseCsi(std::string_view b, bool timed_out, uint16_t& buttons, DecoderOptions& o,
              uint8_t extra) {
  std::size_t n = b.size();
  if (n == 2) return timed_out ? Step{2, CharWith('[', keys::mod::kAlt)} : kNeedMore;
  if (b[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A ... ESC [ [ E.
    if (n == 3) return timed_out ? Step{3, std::nullopt} : kNeedMore;
    char f = b[3];
    if (f >= 'A' && f <= 'E') return {4, Named(keys::FunctionKey(1 + f - 'A'), extra)};
    return {f >= 0x40 && f <= 0x7E ? 4u : 3u, std::nullopt};
  }
  std::size_t i = 2;
  while (i < n && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
  std::size_t params_end = i;
  while (i < n && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
  if (i == n) return (timed_out || n > kMaxSequence) ? Step{n, std::nullopt} : kNeedMore;
  char f = b[i];
  // A byte that cannot be in a sequence ends it; that byte is read anew.
  if (f < 0x40 || f > 0x7E) return {i, std::nullopt};
  std::size_t used = i + 1;
  std::string_view params = b.substr(2, params_end - 2);
  char marker = params.empty() ? 0 : params[0];
  bool is_private = marker == '<' || marker == '=' || marker == '>' || marker == '?';
  if (marker == '<' && (f == 'M' || f == 'm'))
    return {used, SgrMouse(Params(params.substr(1)), f == 'm', buttons)};
  if (f == 'M' && params.empty() && params_end == i) {
    if (n < used + 3) return timed_out ? Step{n, std::nullopt} : kNeedMore;
    return {used + 3, X10Mouse(b.substr(used, 3), buttons)};
  }
  if (marker == '>' && f == 'm') {
    // xterm's answer to the modifyOtherKeys query: from 2 on, keys with
    // modifiers come apart.
    std::vector<int> p = Params(params.substr(1));
    if (p[0] == 4) o.keys_apart = p.size() > 1 && p[1] >= 2;
    return {used, std::nullopt};
  }
  if (is_private || params_end != i) return {used, std::nullopt};
  std::vector<int> p = Params(params);
  auto mods = static_cast<uint8_t>(Modifiers(p.size() > 1 ? p[1] : 0) | extra);
  if (f == 'u') return {used, CodePointKey(p[0], mods)};
  if (f == '~' && p[0] == 27 && p.size() > 2)
    return {used, CodePointKey(p[2], static_cast<uint8_t>(Modifiers(p[1]) | extra))};
  if (f == '~') {
    for (const TildeKey& k : kTildeKeys)
      if (k.number == p[0]) return {used, Named(k.key, static_cast<uint8_t>(k.mods | mods))};
    return {used, std::nullopt};
  }
  return {used, FinalKeyEvent(f, mods)};
}

// ESC O ... from the front of `b`; a modifier, if any, is the last parameter.
Step ParseSs3(std::string_view b, bool timed_out, uint8_t extra) {
  std::size_t n = b.size();
  if (n == 2) return timed_out ? Step{2, CharWith('O', keys::mod::kAlt)} : kNeedMore;
  std::size_t i = 2;
  while (i < n && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
  if (i == n) return (timed_out || n > kMaxSequence) ? Step{n, std::nullopt} : kNeedMore;
  char f = b[i];
  if (f < 0x40 || f > 0x7E) return {i, std::nullopt};
  std::vector<int> p = Params(b.substr(2, i - 2));
  auto mods = static_cast<uint8_t>(Modifiers(p.back()) | extra);
  for (const KeypadKey& k : kKeypadKeys) {
    if (k.final != f) continue;
    if (mods == 0) return {i + 1, KeyEvent(keys::Key{k.word, 0})};
    if (k.shifted) return {i + 1, Named(*k.shifted, mods)};
    return {i + 1, CharKey(static_cast<uint8_t>(k.word & 0xFF), mods)};
  }
  return {i + 1, FinalKeyEvent(f, mods)};
}

Step ParseAt(std::string_view b, bool timed_out, uint16_t& buttons, DecoderOptions& o) {
  if (b[0] != kEsc) return ParseChar(b, timed_out, 0, o);
  if (b.size() == 1) return timed_out ? Step{1, Named(NamedKey::kEsc, 0)} : kNeedMore;
  switch (b[1]) {
    case '[':
      return ParseCsi(b, timed_out, buttons, o, 0);
    case 'O':
      return ParseSs3(b, timed_out, 0);
    case kEsc: {
      // Esc Esc + sequence: the key with Alt.
      if (b.size() == 2) return timed_out ? Step{1, Named(NamedKey::kEsc, 0)} : kNeedMore;
      if (b[2] != '[' && b[2] != 'O') return {1, Named(NamedKey::kEsc, 0)};
      // Before a mouse report the Esc was a key of its own: a multiplexer
      // held it until the mouse moved.
      if (b[2] == '[' && b.size() > 3 && (b[3] == '<' || b[3] == 'M'))
        return {1, Named(NamedKey::kEsc, 0)};
      std::string_view rest = b.substr(1);
      Step inner = b[2] == '[' ? ParseCsi(rest, timed_out, buttons, o, keys::mod::kAlt)
                               : ParseSs3(rest, timed_out, keys::mod::kAlt);
      if (inner.used == 0) return kNeedMore;
      return {inner.used + 1, inner.event};
    }
    default: {
      // A terminal that reports Alt apart never sends it as a prefix: an
      // Esc read together with a character was typed before it.
      if (o.keys_apart) return {1, Named(NamedKey::kEsc, 0)};
      // Esc + character: Alt + the character.
      Step s = ParseChar(b.substr(1), timed_out, keys::mod::kAlt, o);
      if (s.used == 0) return kNeedMore;
      return {s.used + 1, s.event};
    }
  }
}

}  // namespace

void KeyDecoder::Decode(bool timed_out, std::vector<InputEvent>& out) {
  while (!pending_.empty()) {
    Step s = ParseAt(pending_, timed_out, buttons_, options_);
    if (s.used == 0) return;
    if (s.event) out.push_back(*s.event);
    pending_.erase(0, s.used);
  }
}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms, std::vector<InputEvent>& out) {
  // A lone Esc may have been typed alone; anything longer came from the
  // terminal in one piece and was only read in parts, however late.
  if (pending_ == "\x1b") Tick(now_ms, out);
  pending_.append(bytes);
  last_byte_ms_ = now_ms;
  Decode(false, out);
}

void KeyDecoder::Tick(int64_t now_ms, std::vector<InputEvent>& out) {
  if (!pending_.empty() && now_ms - last_byte_ms_ >= kEscTimeoutMs) Decode(true, out);
}

void KeyDecoder::Flush(std::vector<InputEvent>& out) { Decode(true, out); }

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return last_byte_ms_ + kEscTimeoutMs;
}

}  // namespace pc::terminal
