// One help topic: its paragraphs laid out in lines of a width, and where its
// cross references stand in those lines.
#pragma once

#include <string_view>
#include <vector>

#include "framework/heap.h"
#include "framework/help/help_format.h"

namespace fw {

// The part of a cross reference on one line.
struct TCrossRefSpan {
  int ref;  // index into the topic's cross references
  int column, length;
};

class THelpTopic : public THeapObject {
 public:
  // The text is counted on the framework's heap while the topic lives.
  explicit THelpTopic(help::TopicData data);
  ~THelpTopic();
  THelpTopic(const THelpTopic&) = delete;
  THelpTopic& operator=(const THelpTopic&) = delete;

  const help::TopicData& Data() const { return data_; }
  int NumCrossRefs() const { return static_cast<int>(data_.crossRefs.size()); }
  uint16_t CrossRefTarget(int ref) const { return data_.crossRefs[static_cast<size_t>(ref)].topic; }

  // Lays the text out again for lines of `width` columns: wrapping
  // paragraphs break at spaces (never inside a keyword unless it is longer
  // than a line), fixed lines stay whole.
  void SetWidth(int width);
  int NumLines() const { return static_cast<int>(lines_.size()); }
  std::string_view GetLine(int line) const;
  // The longest line's width.
  int MaxLineWidth() const;
  // The cross references shown on a line, left to right.
  std::vector<TCrossRefSpan> Spans(int line) const;
  // The line where a cross reference starts.
  int LineOf(int ref) const;

 private:
  struct Line {
    int paragraph, start, length;
  };
  void WrapParagraph(int paragraph, int width);
  bool InsideKeyword(int paragraph, int pos) const;

  help::TopicData data_;
  std::size_t bytes_;
  std::vector<Line> lines_;
};

}  // namespace fw
