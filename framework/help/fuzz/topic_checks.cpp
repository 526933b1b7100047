/*
 * Checks a parsed topic in two stages: first its cross references against the raw paragraphs, then
 * the lines and spans that come out of laying it out at several widths.
 */
#include "framework/help/fuzz/topic_checks.h"

#include "fuzz/fuzz_support.h"

namespace fw::fuzzing {

void CheckTopic(THelpTopic& topic, int topic_count) {
  const auto& data = topic.Data();
  for (const auto& ref : data.crossRefs) {
    FUZZ_CHECK(ref.topic < topic_count);
    FUZZ_CHECK(ref.paragraph < data.paragraphs.size());
    FUZZ_CHECK(ref.length >= 1);
    // The sum is formed as int, so it cannot wrap at 16 bits.
    FUZZ_CHECK(ref.offset + ref.length <= data.paragraphs[ref.paragraph].text.size());
  }
  for (int width : {1, 7, 40, 78}) {
    topic.SetWidth(width);
    FUZZ_CHECK(topic.NumLines() >= 0);
    for (int line = 0; line < topic.NumLines(); ++line) {
      // Spans are held against the line's own length, not the width, because fixed lines may be
      // longer than the width.
      const std::size_t length = topic.GetLine(line).size();
      for (const TCrossRefSpan& span : topic.Spans(line)) {
        FUZZ_CHECK(span.ref >= 0 && span.ref < topic.NumCrossRefs());
        FUZZ_CHECK(span.column >= 0 && span.length >= 1);
        FUZZ_CHECK(static_cast<std::size_t>(span.column + span.length) <= length);
      }
    }
    for (int ref = 0; ref < topic.NumCrossRefs(); ++ref) {
      const int line = topic.LineOf(ref);
      FUZZ_CHECK(line >= 0 && line < topic.NumLines());
    }
    FUZZ_CHECK(topic.MaxLineWidth() >= 0);
  }
}

}  // namespace fw::fuzzing
