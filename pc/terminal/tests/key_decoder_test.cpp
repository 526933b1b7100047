#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::terminal {
namespace {

// Bytes as they come from the terminal, each chunk 1 ms after the one
// before (or `gap_ms` when given); then the Esc timeout passes.
struct Chunk {
  std::string bytes;
  int gap_ms = 1;
};

std::vector<InputEvent> Decode(const std::vector<Chunk>& chunks, const DecoderOptions& o = {}) {
  KeyDecoder d(o);
  std::vector<InputEvent> out;
  int64_t now = 1000;
  for (const Chunk& c : chunks) {
    now += c.gap_ms;
    d.Tick(now, out);
    d.Feed(c.bytes, now, out);
  }
  d.Tick(now + KeyDecoder::kEscTimeoutMs, out);
  EXPECT_FALSE(d.Deadline()) << "input left pending";
  return out;
}

std::vector<uint16_t> Codes(const std::vector<Chunk>& chunks, const DecoderOptions& o = {}) {
  std::vector<uint16_t> codes;
  for (const InputEvent& e : Decode(chunks, o))
    if (e.kind == InputEvent::Kind::kKey) codes.push_back(e.key.code);
  return codes;
}

std::string Show(const std::vector<Chunk>& chunks) {
  std::string s;
  for (const Chunk& c : chunks) {
    s += "[";
    for (unsigned char ch : c.bytes) {
      char buf[8];
      std::snprintf(buf, sizeof buf, ch < 0x20 || ch >= 0x7F ? "\\x%02x" : "%c", ch);
      s += buf;
    }
    s += "]";
  }
  return s;
}

struct KeyCase {
  std::vector<Chunk> input;
  std::vector<uint16_t> codes;
};

TEST(KeyDecoder, SequencesOfXtermTmuxAndTheConsoleGiveBiosKeys) {
  const KeyCase cases[] = {
      // Characters and control keys.
      {{{"a"}}, {0x1E61}},
      {{{"A"}}, {0x1E41}},
      {{{"5"}}, {0x0635}},
      {{{"\r"}}, {0x1C0D}},
      {{{"\t"}}, {0x0F09}},
      {{{"\x7f"}}, {0x0E08}},
      {{{"\x08"}}, {0x0E08}},
      {{{"\x01"}}, {0x1E01}},
      {{{"\x11"}}, {0x1011}},
      {{{" "}}, {0x3920}},
      // Typed UTF-8 becomes CP437; what the PC lacks is dropped.
      {{{"\xc3\xa4\xc3\xb6\xc3\xbc"}}, {0x2884, 0x2794, 0x1A81}},
      {{{"\xc3\x84\xc3\x96\xc3\x9c\xc3\x9f"}}, {0x288E, 0x2799, 0x1A9A, 0x0CE1}},
      {{{"\xc3\xa9"}}, {0x0082}},
      {{{"\xe2\x94\x80"}}, {0x00C4}},
      {{{"\xe2\x82\xac"}}, {}},
      {{{"\xc2\xa7\xc2\xb6\xe2\x98\xba"}}, {0x0015, 0x0014, 0x0001}},
      {{{"\xc3"}, {"\xa4"}}, {0x2884}},
      // Esc alone, after its timeout.
      {{{"\x1b"}}, {0x011B}},
      {{{"\x1b"}, {"[A", 40}}, {0x011B, 0x1A5B, 0x1E41}},
      {{{"\x1b\x1b"}}, {0x011B, 0x011B}},
      // Cursor and editing keys, CSI and SS3, with generic modifiers.
      {{{"\x1b[A"}}, {0x4800}},
      {{{"\x1b"}, {"["}, {"A"}}, {0x4800}},
      {{{"\x1bOB"}}, {0x5000}},
      {{{"\x1b[C\x1b[D"}}, {0x4D00, 0x4B00}},
      {{{"\x1b[1;5D"}}, {0x7300}},
      {{{"\x1b[1;5C"}}, {0x7400}},
      {{{"\x1b[1;5A"}}, {0x8D00}},
      {{{"\x1b[1;3B"}}, {0xA000}},
      {{{"\x1b[1;2A"}}, {0x4800}},
      {{{"\x1b[H\x1b[F"}}, {0x4700, 0x4F00}},
      {{{"\x1b[1~\x1b[4~"}}, {0x4700, 0x4F00}},
      {{{"\x1b[2~\x1b[3~"}}, {0x5200, 0x5300}},
      {{{"\x1b[5~\x1b[6~"}}, {0x4900, 0x5100}},
      {{{"\x1b[5;5~"}}, {0x8400}},
      {{{"\x1b[3;5~"}}, {0x9300}},
      {{{"\x1b[2;3~"}}, {0xA200}},
      {{{"\x1b[Z"}}, {0x0F00}},
      // The main keyboard's digits stay digits.
      {{{"0123456789"}},
       {0x0B30, 0x0231, 0x0332, 0x0433, 0x0534, 0x0635, 0x0736, 0x0837, 0x0938, 0x0A39}},
      // The application keypad as with Num Lock on: the digit with the
      // cursor key's scan code; with modifiers the cursor key.
      {{{"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"}},
       {0x5230, 0x4F31, 0x5032, 0x5133, 0x4B34, 0x4C35, 0x4D36, 0x4737, 0x4838, 0x4939}},
      {{{"\x1bOn\x1bOk\x1bOl\x1bOm\x1bOj\x1bOo\x1bOM\x1bOX"}},
       {0x532E, 0x4E2B, 0x4E2B, 0x4A2D, 0x372A, 0x352F, 0x1C0D, 0x0D3D}},
      {{{"\x1bO2r\x1bO5r\x1bO1;5x\x1bO5M\x1b\x1bOr"}}, {0x5000, 0x9100, 0x8D00, 0x1C0A, 0xA000}},
      {{{"\x1bO"}, {"r"}}, {0x5032}},
      // Function keys.
      {{{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {{{"\x1b[15~\x1b[21~\x1b[23~\x1b[24~"}}, {0x3F00, 0x4400, 0x8500, 0x8600}},
      {{{"\x1b[15;5~"}}, {0x6200}},
      {{{"\x1b[17;2~"}}, {0x5900}},
      {{{"\x1b[1;3R"}}, {0x6A00}},
      {{{"\x1b[1;2P"}}, {0x5400}},
      {{{"\x1bO2P"}}, {0x5400}},
      {{{"\x1b[21;3~"}}, {0x7100}},
      {{{"\x1b[24;5~"}}, {0x8A00}},
      // The Linux console: F1-F5 and the shifted F3-F10.
      {{{"\x1b[[A\x1b[[E"}}, {0x3B00, 0x3F00}},
      {{{"\x1b[25~\x1b[34~"}}, {0x5600, 0x5D00}},
      // Alt as an Esc prefix, as 8-bit meta, and Esc Esc + sequence.
      {{{"\x1bx"}}, {0x2D00}},
      {{{"\x1bX"}}, {0x2D00}},
      {{{"\x1b"
         "1"}},
       {0x7800}},
      {{{"\x1b\r"}}, {0x1C00}},
      {{{"\xf8"}}, {0x2D00}},
      {{{"\x1b\x1b[A"}}, {0x9800}},
      {{{"\x1b\x1bOR"}}, {0x6A00}},
      {{{"\x1b["}}, {0x1A00}},
      // Alt takes the key whatever Shift does; a character without a key
      // of its own gives nothing with Alt.
      {{{"\x1b!\x1b@\x1b_\x1b+"}}, {0x7800, 0x7900, 0x8200, 0x8300}},
      {{{"\x1b\xc3\x9f\x1b\xc3\xa4"}}, {0x8200, 0x2800}},
      {{{"\x1b\xc3\xa9"}}, {}},
      // Unknown sequences are dropped whole, never typed.
      {{{"\x1b[99~x"}}, {0x2D78}},
      {{{"\x1b[?1;2c"}}, {}},
      {{{"\x1b[200~"}}, {}},
      {{{"\x1b[1;5"}}, {}},
      {{{"\x1b[1;5\x01"}}, {0x1E01}},
      // Mouse reports never become keys.
      {{{"a\x1b[<0;10;5Mb"}}, {0x1E61, 0x3062}},
      {{{"\x1b[<0;1"}, {"0;5M"}}, {}},
      {{{"\x1b[M !!"}}, {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(Codes(c.input), c.codes) << Show(c.input);
}

TEST(KeyDecoder, XtermWithTheModesTheFrontEndAsksForGivesEveryPcKey) {
  // Alt sends Esc (1036), the keypad its own codes (1035 off, application
  // keypad), keys with modifiers come apart (modifyOtherKeys 2).
  DecoderOptions xterm;
  xterm.keys_apart = true;
  const KeyCase cases[] = {
      // Alt-A, Alt-X, Alt-1, Alt-Shift-A, Alt-ä.
      {{{"\x1b[27;3;97~"}}, {0x1E00}},
      {{{"\x1b[27;3;120~"}}, {0x2D00}},
      {{{"\x1b[27;3;49~"}}, {0x7800}},
      {{{"\x1b[27;4;65~"}}, {0x1E00}},
      {{{"\x1b[27;3;228~"}}, {0x2800}},
      // Ctrl-H, Ctrl-I, Ctrl-M, Ctrl-Enter, Ctrl-Tab, Ctrl-Backspace.
      {{{"\x1b[27;5;104~"}}, {0x2308}},
      {{{"\x1b[27;5;105~"}}, {0x1709}},
      {{{"\x1b[27;5;109~"}}, {0x320D}},
      {{{"\x1b[27;5;13~"}}, {0x1C0A}},
      {{{"\x1b[27;5;9~"}}, {0x9400}},
      {{{"\x08"}}, {0x0E7F}},
      {{{"\x1b[27;5;127~"}}, {0x0E7F}},
      // Shift and Ctrl with letters; the plain keys as before.
      {{{"\x1b[27;2;65~"}}, {0x1E41}},
      {{{"\x1b[27;5;97~"}}, {0x1E01}},
      {{{"\x1b[27;2;33~"}}, {0x0221}},
      {{{"\x7f\t\r\x1b[Z"}}, {0x0E08, 0x0F09, 0x1C0D, 0x0F00}},
      {{{"\x1b"}}, {0x011B}},
      // The same in the CSI u form (formatOtherKeys, the progressive
      // keyboard protocol); a ':' part names the shifted key.
      {{{"\x1b[104;5u"}}, {0x2308}},
      {{{"\x1b[13;5u"}}, {0x1C0A}},
      {{{"\x1b[27u"}}, {0x011B}},
      {{{"\x1b[97:65;2u"}}, {0x1E41}},
      {{{"\x1b[120;3u"}}, {0x2D00}},
      // The keypad: Num Lock on gives the digit with the cursor key's scan
      // code, Num Lock off the cursor keys; 5 without Num Lock is 4C00.
      {{{"\x1bOx\x1bOr\x1bOu"}}, {0x4838, 0x5032, 0x4C35}},
      {{{"\x1b[A\x1b[B"}}, {0x4800, 0x5000}},
      {{{"\x1b[E"}}, {0x4C00}},
      {{{"\x1bOE"}}, {0x4C00}},
      {{{"\x1b[1;5E"}}, {0x8F00}},
      {{{"\x1b[1;2E"}}, {0x4C35}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(Codes(c.input, xterm), c.codes) << Show(c.input);
  // Without the modes asked for, ^H is Backspace as most terminals send it.
  EXPECT_EQ(Codes({{"\x08"}}), std::vector<uint16_t>{0x0E08});
  EXPECT_EQ(Codes({{"\x1b[E"}}), std::vector<uint16_t>{0x4C00});
}

TEST(KeyDecoder, XtermsAnswerThatKeysComeApartMakesEscBeforeALetterTheEscKey) {
  // Over a slow link an Esc and the next key arrive in one read; a terminal
  // that reports Alt apart never sends Esc as a prefix.
  EXPECT_EQ(Codes({{"\x1b[>4;2m"}, {"\x1bx\x08"}}),
            (std::vector<uint16_t>{0x011B, 0x2D78, 0x0E7F}));
  EXPECT_EQ(Codes({{"\x1b[>4;0m"}, {"\x1bx\x08"}}), (std::vector<uint16_t>{0x2D00, 0x0E08}));
  DecoderOptions xterm;
  xterm.keys_apart = true;
  EXPECT_EQ(Codes({{"\x1b"
                    "a"},
                   {"\x1b\x1b"}},
                  xterm),
            (std::vector<uint16_t>{0x011B, 0x1E61, 0x011B, 0x011B}));
}

TEST(KeyDecoder, ABytesCharsetIsTheLocalesSoLatin1UmlautsAreNeverAlt) {
  DecoderOptions latin1, ascii;
  latin1.charset = Charset::Named("ISO-8859-1");
  ascii.charset = Charset::Named("ANSI_X3.4-1968");
  const KeyCase latin1_cases[] = {
      {{{"\xe4\xf6\xfc\xdf"}}, {0x2884, 0x2794, 0x1A81, 0x0CE1}},
      {{{"\xc4\xd6\xdc"}}, {0x288E, 0x2799, 0x1A9A}},
      {{{"\xe9\xa7\xa4"}}, {0x0082, 0x0015}},
      {{{"\x1b\xe4"}}, {0x2800}},
      {{{"\x1bx"}}, {0x2D00}},
  };
  for (const KeyCase& c : latin1_cases) EXPECT_EQ(Codes(c.input, latin1), c.codes) << Show(c.input);
  // In ASCII a byte with bit 7 is xterm's 8-bit Alt: Alt-A, Alt-X, Alt-1.
  const KeyCase ascii_cases[] = {
      {{{"\xe1\xf8\xb1"}}, {0x1E00, 0x2D00, 0x7800}},
      {{{"a"}}, {0x1E61}},
  };
  for (const KeyCase& c : ascii_cases) EXPECT_EQ(Codes(c.input, ascii), c.codes) << Show(c.input);
  // In UTF-8 only what is no UTF-8 is 8-bit Alt.
  EXPECT_EQ(Codes({{"\xe1"}, {"x", 40}}), (std::vector<uint16_t>{0x1E00, 0x2D78}));
}

TEST(KeyDecoder, AnEscHeldBackUntilTheMouseMovesIsStillTheEscKey) {
  // GNU screen with mouse tracking on holds a lone Esc until the next byte.
  for (const char* input : {"\x1b\x1b[<35;10;5M", "\x1b\x1b[M#*%"}) {
    auto events = Decode({{input}});
    ASSERT_EQ(events.size(), 2u) << Show({{input}});
    EXPECT_EQ(events[0].key.code, 0x011B);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::kMouse);
    EXPECT_EQ(events[1].column, 9);
  }
}

TEST(KeyDecoder, ModifiersSetTheShiftFlags) {
  auto events = Decode({{"\x1b[1;2A\x1b[1;5A\x1b[1;3A"}});
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key.shift, 0x02);
  EXPECT_EQ(events[1].key.shift, 0x04);
  EXPECT_EQ(events[2].key.shift, 0x08);
}

TEST(KeyDecoder, TheRestOfASequenceReadLateStillBelongsToIt) {
  // A program busy for longer than the Esc timeout reads what the terminal
  // sent in one piece in two parts; only a lone Esc may have been typed alone.
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b[<0;1", 0, out);
  d.Feed("0;5M\x1b[1;5", 100, out);
  d.Feed("D\xc3", 200, out);
  d.Feed("\xa4\x1b", 300, out);
  d.Feed("x", 400, out);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].kind, InputEvent::Kind::kMouse);
  EXPECT_EQ(out[0].column, 9);
  EXPECT_EQ(out[1].key.code, 0x7300);
  EXPECT_EQ(out[2].key.code, 0x2884);
  EXPECT_EQ(out[3].key.code, 0x011B);
  EXPECT_EQ(out[4].key.code, 0x2D78);
}

TEST(KeyDecoder, EscWaitsOnlyForItsTimeout) {
  KeyDecoder d;
  std::vector<InputEvent> out;
  d.Feed("\x1b", 0, out);
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(d.Deadline());
  EXPECT_EQ(*d.Deadline(), KeyDecoder::kEscTimeoutMs);
  d.Tick(KeyDecoder::kEscTimeoutMs - 1, out);
  EXPECT_TRUE(out.empty());
  d.Tick(KeyDecoder::kEscTimeoutMs, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].key.code, 0x011B);
  EXPECT_FALSE(d.Deadline());
}

struct MouseCase {
  std::vector<Chunk> input;
  int column, row;
  uint16_t buttons;
};

TEST(KeyDecoder, MouseReportsGiveCellAndButtons) {
  const MouseCase cases[] = {
      {{{"\x1b[<0;10;5M"}}, 9, 4, 1},
      {{{"\x1b[<2;1;1M"}}, 0, 0, 2},
      {{{"\x1b[<1;3;3M"}}, 2, 2, 4},
      {{{"\x1b[<0;1;1M\x1b[<2;1;1M"}}, 0, 0, 3},
      {{{"\x1b[<0;1;1M\x1b[<0;1;1m"}}, 0, 0, 0},
      {{{"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m"}}, 0, 0, 2},
      {{{"\x1b[<0;1;1M\x1b[<32;5;6M"}}, 4, 5, 1},
      {{{"\x1b[<35;7;8M"}}, 6, 7, 0},
      {{{"\x1b[<64;7;8M"}}, 6, 7, 0},
      {{{"\x1b[<0;8"}, {"0;25M"}}, 79, 24, 1},
      {{{"\x1b[M *%"}}, 9, 4, 1},
      {{{"\x1b[M *%\x1b[M#*%"}}, 9, 4, 0},
  };
  for (const MouseCase& c : cases) {
    auto events = Decode(c.input);
    ASSERT_FALSE(events.empty()) << Show(c.input);
    const InputEvent& e = events.back();
    EXPECT_EQ(e.kind, InputEvent::Kind::kMouse) << Show(c.input);
    EXPECT_EQ(e.column, c.column) << Show(c.input);
    EXPECT_EQ(e.row, c.row) << Show(c.input);
    EXPECT_EQ(e.buttons, c.buttons) << Show(c.input);
  }
}

TEST(KeyDecoder, ACharacterThePcKeyboardLacksIsRefusedForABeep) {
  std::vector<InputEvent> events = Decode({{"\xe2\x82\xacx"}});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::kRefused);
  EXPECT_EQ(events[1].key.code, 0x2D78);
}

}  // namespace
}  // namespace pc::terminal
