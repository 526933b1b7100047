/*
 * Compiles help source text into topics, paragraphs, cross references and an index of help
 * contexts. Run passes the text line by line to Line, which starts a topic, adds a fixed line or
 * extends the open paragraph. References are collected by target name and resolved after the last
 * line, so they may point forwards. The first error is thrown as a Fail with its source line and
 * ends the run; CompileHelpSource turns it into the message. A Compiler serves one run, since Run
 * moves the result out.
 */
#include "framework/help/compiler/help_source.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "pc/machine/cp437.h"

namespace fw::help {

namespace {

// A cross reference whose target is still a name.
struct PendingRef {
  // Index of the topic that holds the reference, not of its target.
  std::size_t topic;
  CrossRef ref;
  std::string target;
  int line;
};

struct Fail {
  int line;
  std::string what;
};

// One character of the source as CP437.
char ToCp437(char32_t c, int line) {
  auto code = pc::cp437::FromUnicode(c);
  if (!code || c < 0x20) throw Fail{line, "character not in code page 437 or a control character"};
  return static_cast<char>(*code);
}

// Accepts 31, 0x1F and 1Fh for the same context. The whole word must be used up, so 12x fails, as
// do 0 and values above 65535; context is then left unchanged.
bool ParseContext(std::string_view word, uint16_t& context) {
  int base = 10;
  if (word.size() > 2 && (word.substr(0, 2) == "0x" || word.substr(0, 2) == "0X")) {
    word.remove_prefix(2);
    base = 16;
  } else if (word.size() > 1 && (word.back() == 'h' || word.back() == 'H')) {
    word.remove_suffix(1);
    base = 16;
  }
  unsigned value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  if (ec != std::errc() || end != word.data() + word.size() || value == 0 || value > 0xFFFF)
    return false;
  context = static_cast<uint16_t>(value);
  return true;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (true) {
    pos = s.find_first_not_of(' ', pos);
    if (pos == std::string_view::npos) return words;
    // The last word has no space after it, so npos is cut to the end of the text.
    std::size_t end = std::min(s.find(' ', pos), s.size());
    words.push_back(s.substr(pos, end - pos));
    pos = end;
  }
}

class Compiler {
 public:
  HelpFileData Run(std::string_view source);

 private:
  void Line(std::string_view line);
  void StartTopic(std::string_view rest);
  // Appends the text of a source line to the paragraph, with its keywords.
  void AppendText(std::string_view text, Paragraph& p);
  void EndParagraph();
  void BlankLine();
  void EndTopic();
  void Resolve();

  HelpFileData data_;
  // Topic index by name in UTF-8, as written in the source.
  std::map<std::string, std::size_t> names_;
  std::vector<int> topic_lines_;                              // of each topic's .topic line
  std::map<uint16_t, std::pair<std::size_t, int>> contexts_;  // topic, line
  std::vector<PendingRef> refs_;
  std::optional<Paragraph> open_;  // the wrapping paragraph being built
  int blanks_ = 0;                 // blank lines not yet placed
  int line_ = 0;
};

HelpFileData Compiler::Run(std::string_view source) {
  // A byte order mark would keep the first line from being seen as .topic.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  while (!source.empty()) {
    ++line_;
    std::size_t end = std::min(source.find('\n'), source.size());
    std::string_view line = source.substr(0, end);
    source.remove_prefix(std::min(end + 1, source.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Line(line);
  }
  EndTopic();
  if (data_.topics.empty()) throw Fail{line_, "no topic"};
  Resolve();
  // The map is ordered, so the index comes out sorted by context.
  for (const auto& [context, where] : contexts_)
    data_.index.push_back({context, static_cast<uint16_t>(where.first)});
  return std::move(data_);
}

void Compiler::Line(std::string_view line) {
  if (!line.empty() && line[0] == ';') return;
  if (line.substr(0, 7) == ".topic " || line == ".topic") {
    // A bare .topic is only 6 characters long; the limit gives StartTopic an empty rest, which it
    // reports as a missing name.
    StartTopic(line.substr(std::min<std::size_t>(7, line.size())));
    return;
  }
  bool blank = line.find_first_not_of(' ') == std::string_view::npos;
  if (data_.topics.empty()) {
    if (blank) return;
    throw Fail{line_, "text before the first .topic"};
  }
  if (blank) {
    BlankLine();
  } else if (line[0] == '|') {
    // Places the open paragraph and the waiting blank lines first, because AppendText takes the
    // number of paragraphs so far as the index of the new one.
    EndParagraph();
    Paragraph p;
    p.wrap = false;
    AppendText(line.substr(1), p);
    data_.topics.back().paragraphs.push_back(std::move(p));
  } else {
    if (!open_) {
      // Nothing is open here, so this only places blank lines; it must come before AppendText for
      // the same reason.
      EndParagraph();
      open_.emplace();
    }
    std::size_t first = line.find_first_not_of(' ');
    std::size_t last = line.find_last_not_of(' ');
    // Source lines of one paragraph are joined by a single space, whatever their indentation.
    if (!open_->text.empty()) open_->text += ' ';
    AppendText(line.substr(first, last - first + 1), *open_);
  }
}

void Compiler::StartTopic(std::string_view rest) {
  EndTopic();
  auto words = Words(rest);
  if (words.empty()) throw Fail{line_, ".topic needs a name"};
  std::string name(words[0]);
  if (name.find_first_of(":{}") != std::string::npos)
    throw Fail{line_, "a topic name has no ':', '{' or '}'"};
  if (!names_.emplace(name, data_.topics.size()).second)
    throw Fail{line_, "topic " + name + " is there twice"};
  // Keeps every topic index within 16 bits, which the casts in Run and Resolve rely on.
  if (data_.topics.size() == 0xFFFF) throw Fail{line_, "too many topics"};
  TopicData t;
  std::size_t pos = 0;
  while (pos < name.size()) {
    auto c = pc::cp437::DecodeUtf8(name, pos);
    if (!c) throw Fail{line_, "invalid UTF-8"};
    t.name += ToCp437(*c, line_);
  }
  if (t.name.size() > 255) throw Fail{line_, "topic name too long"};
  for (std::size_t i = 1; i < words.size(); ++i) {
    uint16_t context = 0;
    if (!ParseContext(words[i], context))
      throw Fail{line_, "bad help context " + std::string(words[i]) + " (1 to 65535, hex with h)"};
    // emplace keeps the earlier entry, whose line the message names.
    auto [it, fresh] = contexts_.emplace(context, std::pair{data_.topics.size(), line_});
    if (!fresh)
      throw Fail{line_, "help context " + std::string(words[i]) + " already belongs to line " +
                            std::to_string(it->second.second)};
  }
  data_.topics.push_back(std::move(t));
  topic_lines_.push_back(line_);
  blanks_ = 0;
}

// Copies text to the paragraph and cuts the target out of each reference. In an empty paragraph,
// "see {the menu:Menus}" leaves "see the menu" with a reference at offset 4, length 8, and Menus
// as its pending target.
void Compiler::AppendText(std::string_view text, Paragraph& p) {
  auto& topic = data_.topics.back();
  const auto paragraph = topic.paragraphs.size();  // where p will stand
  constexpr std::size_t kNone = std::string::npos;
  std::size_t keyword = kNone;  // start of the open keyword in p.text
  std::size_t pos = 0;
  while (pos < text.size()) {
    char c = text[pos];
    // The character after a backslash is taken as text, so \{ opens no reference. A backslash at
    // the end of the line stands for itself.
    if (c == '\\' && pos + 1 < text.size()) {
      ++pos;
    } else if (c == '{') {
      if (keyword != kNone) throw Fail{line_, "'{' inside a cross reference"};
      keyword = p.text.size();
      ++pos;
      continue;
    } else if (c == '}') {
      if (keyword == kNone) throw Fail{line_, "'}' without '{'"};
      // Keyword, colon and target have all been appended by now. The last colon divides them, so a
      // keyword may contain colons; a target can't, which fits the rule for topic names.
      std::size_t colon = p.text.rfind(':');
      if (colon == std::string::npos || colon < keyword)
        throw Fail{line_, "a cross reference is {keyword:topic}"};
      // Back to UTF-8, the form in which names_ holds the names.
      std::string name = pc::cp437::ToUtf8Text(p.text.substr(colon + 1));
      p.text.resize(colon);
      std::size_t length = colon - keyword;
      if (length == 0 || length > 255) throw Fail{line_, "a keyword has 1 to 255 characters"};
      // Checked before the offset is narrowed to 16 bits.
      if (p.text.size() > 0xFFFF) throw Fail{line_, "paragraph too long"};
      CrossRef r;
      r.paragraph = static_cast<uint16_t>(paragraph);
      r.offset = static_cast<uint16_t>(keyword);
      r.length = static_cast<uint8_t>(length);
      refs_.push_back({data_.topics.size() - 1, r, name, line_});
      keyword = kNone;
      ++pos;
      continue;
    }
    auto u = pc::cp437::DecodeUtf8(text, pos);
    if (!u) throw Fail{line_, "invalid UTF-8"};
    p.text += ToCp437(*u, line_);
  }
  if (keyword != kNone) throw Fail{line_, "'{' without '}'"};
  if (p.text.size() > 0xFFFF) throw Fail{line_, "paragraph too long"};
}

void Compiler::EndParagraph() {
  auto& paragraphs = data_.topics.back().paragraphs;
  if (open_) {
    paragraphs.push_back(std::move(*open_));
    open_.reset();
  }
  // Blank lines count between text only: not at a topic's start or end.
  if (!paragraphs.empty())
    for (; blanks_ > 0; --blanks_) paragraphs.push_back({"", false});
  blanks_ = 0;
}

// Closes the paragraph but only counts the blank line. EndParagraph places it when more text
// follows; EndTopic drops it.
void Compiler::BlankLine() {
  if (open_) {
    data_.topics.back().paragraphs.push_back(std::move(*open_));
    open_.reset();
  }
  ++blanks_;
}

void Compiler::EndTopic() {
  if (data_.topics.empty()) return;
  if (open_) {
    data_.topics.back().paragraphs.push_back(std::move(*open_));
    open_.reset();
  }
  blanks_ = 0;
}

// References are added in source order, so those of a topic stay sorted by paragraph and offset.
// Sizes are checked only after that, when the topics are complete.
void Compiler::Resolve() {
  for (auto& pending : refs_) {
    auto it = names_.find(pending.target);
    if (it == names_.end()) throw Fail{pending.line, "no topic " + pending.target};
    pending.ref.topic = static_cast<uint16_t>(it->second);
    data_.topics[pending.topic].crossRefs.push_back(pending.ref);
  }
  for (std::size_t i = 0; i < data_.topics.size(); ++i)
    if (!TopicFits(data_.topics[i], data_.topics.size()))
      throw Fail{topic_lines_[i], "topic " + data_.topics[i].name + " too large"};
}

}  // namespace

// On failure the error reads like "12: no topic Menus"; on success it is not touched. Exceptions
// other than Fail pass through.
std::optional<HelpFileData> CompileHelpSource(std::string_view utf8, std::string& error) {
  try {
    return Compiler().Run(utf8);
  } catch (const Fail& f) {
    error = std::to_string(f.line) + ": " + f.what;
    return std::nullopt;
  }
}

}  // namespace fw::help
