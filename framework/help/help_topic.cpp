/*
 * Breaks a topic's paragraphs into lines and maps its cross references onto them. SetWidth
 * rebuilds the line table, whose entries are only positions in the paragraph text; GetLine, Spans
 * and LineOf work from that table, so it must be called before them and again when the width
 * changes.
 */
#include "framework/help/help_topic.h"

#include <algorithm>

namespace fw {

namespace {
std::size_t TextBytes(const help::TopicData& t) {
  std::size_t n = t.name.size() + t.crossRefs.size() * sizeof(help::CrossRef);
  for (const auto& p : t.paragraphs) n += sizeof p + p.text.size();
  return n;
}
}  // namespace

// The size is taken from data_ after the move, which relies on data_ being declared before bytes_.
// The destructor releases this same stored number.
THelpTopic::THelpTopic(help::TopicData data) : data_(std::move(data)), bytes_(TextBytes(data_)) {
  heap::Reserve(bytes_);
}

THelpTopic::~THelpTopic() { heap::Release(bytes_); }

bool THelpTopic::InsideKeyword(int paragraph, int pos) const {
  return std::any_of(data_.crossRefs.begin(), data_.crossRefs.end(), [&](const help::CrossRef& r) {
    // Both comparisons are strict, so a break at either edge of a keyword is allowed. For offset 5
    // and length 3, only positions 6 and 7 are inside.
    return r.paragraph == paragraph && r.offset < pos && pos < r.offset + r.length;
  });
}

void THelpTopic::WrapParagraph(int paragraph, int width) {
  const std::string& text = data_.paragraphs[static_cast<size_t>(paragraph)].text;
  const int n = static_cast<int>(text.size());
  int pos = 0;
  // The body runs at least once, so an empty paragraph still gives one empty line.
  do {
    if (n - pos <= width) {
      lines_.push_back({paragraph, pos, n - pos});
      return;
    }
    // A space just past the line's end still allows a full line.
    int brk = pos + width;
    // The index stays inside the text because more than `width` characters remain. "ab cd ef" at
    // width 5 breaks at the space at 5, giving "ab cd" and "ef".
    while (brk > pos && (text[static_cast<size_t>(brk)] != ' ' || InsideKeyword(paragraph, brk)))
      --brk;
    // No usable space: the line is cut at the full width, even through a keyword. SetWidth's
    // minimum of 1 makes sure the position moves on.
    if (brk == pos) {
      lines_.push_back({paragraph, pos, width});
      pos += width;
    } else {
      lines_.push_back({paragraph, pos, brk - pos});
      pos = brk;
      while (pos < n && text[static_cast<size_t>(pos)] == ' ') ++pos;
    }
  } while (pos < n);
}

void THelpTopic::SetWidth(int width) {
  width = std::max(width, 1);
  lines_.clear();
  for (int p = 0; p < static_cast<int>(data_.paragraphs.size()); ++p) {
    const auto& para = data_.paragraphs[static_cast<size_t>(p)];
    if (para.wrap)
      WrapParagraph(p, width);
    else
      lines_.push_back({p, 0, static_cast<int>(para.text.size())});
  }
}

std::string_view THelpTopic::GetLine(int line) const {
  if (line < 0 || line >= NumLines()) return {};
  const Line& l = lines_[static_cast<size_t>(line)];
  return std::string_view(data_.paragraphs[static_cast<size_t>(l.paragraph)].text)
      .substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length));
}

int THelpTopic::MaxLineWidth() const {
  int w = 0;
  for (const Line& l : lines_) w = std::max(w, l.length);
  return w;
}

std::vector<TCrossRefSpan> THelpTopic::Spans(int line) const {
  std::vector<TCrossRefSpan> spans;
  if (line < 0 || line >= NumLines()) return spans;
  const Line& l = lines_[static_cast<size_t>(line)];
  for (int i = 0; i < NumCrossRefs(); ++i) {
    const auto& r = data_.crossRefs[static_cast<size_t>(i)];
    if (r.paragraph != l.paragraph) continue;
    // The reference is clipped to the line. Offset 10 with length 6, on a line starting at 12,
    // gives column 0 and length 4; a keyword cut by the wrapping thus has a span on each of its
    // lines.
    int from = std::max<int>(r.offset, l.start);
    int to = std::min<int>(r.offset + r.length, l.start + l.length);
    if (from < to) spans.push_back({i, from - l.start, to - from});
  }
  return spans;
}

int THelpTopic::LineOf(int ref) const {
  for (int line = 0; line < NumLines(); ++line) {
    auto spans = Spans(line);
    if (std::any_of(spans.begin(), spans.end(),
                    [&](const TCrossRefSpan& s) { return s.ref == ref; }))
      return line;
  }
  // Reached when no line shows the reference, as for a keyword that is just a space dropped at a
  // break.
  return 0;
}

}  // namespace fw
