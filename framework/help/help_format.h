// The framework's help file: topics with their text and cross references,
// and an index from help contexts to topics. All numbers little-endian,
// all text code page 437.
//
//   header   8 bytes  "VLKHELP" 1Ah
//            u16      version (kHelpVersion)
//            u16      topic count
//            u16      index count
//            u32      offset of each topic from the file's start
//            u16 u16  index entries: context, topic number; contexts
//                     strictly ascending, none 0
//   topic    u8 + n   name
//            u16      paragraph count, then each paragraph:
//              u8       flags: bit 0 set = wraps to the window, clear = a
//                       fixed line; other bits 0
//              u16 + n  text
//            u16      cross reference count, then each, in reading order
//                     and not overlapping:
//              u16      target topic number
//              u16      paragraph, u16 offset in it, u8 length (1 or more)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::help {

inline constexpr char kHelpMagic[8] = {'V', 'L', 'K', 'H', 'E', 'L', 'P', '\x1A'};
inline constexpr uint16_t kHelpVersion = 1;
inline constexpr uint8_t kParagraphWraps = 0x01;

struct Paragraph {
  std::string text;
  bool wrap = true;
  bool operator==(const Paragraph&) const = default;
};

struct CrossRef {
  uint16_t topic = 0;  // target topic number
  uint16_t paragraph = 0;
  uint16_t offset = 0;
  uint8_t length = 0;
  bool operator==(const CrossRef&) const = default;
};

struct TopicData {
  std::string name;
  std::vector<Paragraph> paragraphs;
  std::vector<CrossRef> crossRefs;
};

struct IndexEntry {
  uint16_t context = 0;
  uint16_t topic = 0;
  bool operator==(const IndexEntry&) const = default;
};

struct HelpFileData {
  std::vector<TopicData> topics;
  std::vector<IndexEntry> index;  // ascending by context
};

// Whether a topic's own fields fit the format, with `topicCount` topics in
// the file: the one rule of both the writer and the reader.
bool TopicFits(const TopicData& topic, std::size_t topicCount);

// The bytes of the file; the data must fit the format (TopicFits, index
// ascending, at most 65535 topics).
std::string Encode(const HelpFileData& data);

}  // namespace fw::help
