/*
 * Turns help data into the bytes of a help file and holds the rule that a topic must meet. Encode
 * writes the header and index into one string and the topics into another, then joins them. The
 * Put functions cut values to their field width without a check, so TopicFits has to hold
 * beforehand.
 */
#include "framework/help/help_format.h"

namespace fw::help {

namespace {
// Low byte first: 0x1234 becomes 34 12.
void PutWord(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutLong(std::string& out, uint32_t v) {
  PutWord(out, static_cast<uint16_t>(v & 0xFFFF));
  PutWord(out, static_cast<uint16_t>(v >> 16));
}

void PutTopic(std::string& out, const TopicData& t) {
  // The length has one byte; a name of 256 bytes would be written with length 0.
  out += static_cast<char>(t.name.size());
  out += t.name;
  PutWord(out, static_cast<uint16_t>(t.paragraphs.size()));
  for (const auto& p : t.paragraphs) {
    out += static_cast<char>(p.wrap ? kParagraphWraps : 0);
    PutWord(out, static_cast<uint16_t>(p.text.size()));
    out += p.text;
  }
  PutWord(out, static_cast<uint16_t>(t.crossRefs.size()));
  for (const auto& r : t.crossRefs) {
    PutWord(out, r.topic);
    PutWord(out, r.paragraph);
    PutWord(out, r.offset);
    out += static_cast<char>(r.length);
  }
}
}  // namespace

bool TopicFits(const TopicData& topic, std::size_t topicCount) {
  if (topic.name.size() > 255 || topic.paragraphs.size() > 0xFFFF ||
      topic.crossRefs.size() > 0xFFFF)
    return false;
  for (const auto& p : topic.paragraphs)
    if (p.text.size() > 0xFFFF) return false;
  // Reading order without overlaps: Tab walks them as they stand.
  std::size_t paragraph = 0, end = 0;
  for (const auto& r : topic.crossRefs) {
    if (r.topic >= topicCount || r.paragraph >= topic.paragraphs.size() || r.length == 0)
      return false;
    if (r.offset + r.length > topic.paragraphs[r.paragraph].text.size()) return false;
    // A reference at offset 5 with length 3 ends at 8, so the next one in that paragraph may start
    // at 8 but not at 7. In a later paragraph it may start anywhere.
    if (r.paragraph < paragraph || (r.paragraph == paragraph && r.offset < end)) return false;
    paragraph = r.paragraph;
    end = r.offset + r.length;
  }
  return true;
}

std::string Encode(const HelpFileData& data) {
  // The magic has no terminating zero, so its length is given.
  std::string out(kHelpMagic, sizeof kHelpMagic);
  PutWord(out, kHelpVersion);
  PutWord(out, static_cast<uint16_t>(data.topics.size()));
  PutWord(out, static_cast<uint16_t>(data.index.size()));
  std::string body;
  // The size so far is the 14 header bytes. Two topics and three index entries put the first topic
  // at 14 + 8 + 12 = 34.
  const std::size_t start = out.size() + 4 * data.topics.size() + 4 * data.index.size();
  for (const auto& t : data.topics) {
    // The offset is taken before the topic is appended, so it points at the topic's first byte.
    PutLong(out, static_cast<uint32_t>(start + body.size()));
    PutTopic(body, t);
  }
  for (const auto& e : data.index) {
    PutWord(out, e.context);
    PutWord(out, e.topic);
  }
  return out + body;
}

}  // namespace fw::help
