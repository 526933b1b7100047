/*
 * Loads a help file's offset table and context index, then parses the topics once as a check and
 * drops the results. Later requests parse again from the stream: GetTopic looks a context up in
 * the index and hands the topic number to ReadTopic, which seeks to its offset. All parsing steps
 * report damage through the stream's sticky status, so the status alone decides whether a result
 * counts.
 */
#include "framework/help/help_file.h"

#include <algorithm>
#include <cstring>

namespace fw {

THelpFile::THelpFile(TDosStream* aStream) : stream(aStream) {
  if (stream->status != stOk) return;
  ReadHeader();
  // Every topic is read once now, so that a damaged one shows at the start
  // and never later in the viewer.
  help::TopicData topic;
  for (uint32_t offset : offsets_)
    if (!ReadTopicData(offset, topic)) break;
  if (stream->status != stOk) {
    // With both tables empty the topic count is 0 and each context ends at InvalidTopic.
    offsets_.clear();
    index_.clear();
  }
}

THelpFile::~THelpFile() { delete stream; }

void THelpFile::ReadString(std::string& s, uint32_t length) {
  // The length is checked against what is left before anything is made of
  // it, so a damaged length cannot ask for much memory.
  if (stream->status != stOk) return;
  uint32_t pos = stream->GetPos();
  // The min keeps the subtraction from wrapping when the position lies beyond the end. With size
  // 100 and position 90, a length of 10 passes and 11 is refused.
  if (length > size_ - std::min(pos, size_)) {
    stream->Error(stReadError, 0);
    return;
  }
  s.resize(length);
  stream->Read(s.data(), length);
}

void THelpFile::ReadHeader() {
  size_ = stream->GetSize();
  char magic[sizeof help::kHelpMagic];
  stream->Read(magic, sizeof magic);
  uint16_t version = stream->ReadWord();
  uint16_t topics = stream->ReadWord();
  uint16_t entries = stream->ReadWord();
  if (stream->status != stOk) return;
  // 14 is the magic's 8 bytes plus three words. Two topics and three entries need 14 + 8 + 12 = 34
  // bytes; checking this first means the tables are sized only for a file that can hold them.
  if (std::memcmp(magic, help::kHelpMagic, sizeof magic) != 0 || version != help::kHelpVersion ||
      size_ < 14u + 4u * topics + 4u * entries) {
    stream->Error(stError, 0);
    return;
  }
  offsets_.resize(topics);
  for (auto& o : offsets_) o = stream->ReadLong();
  index_.resize(entries);
  for (auto& e : index_) {
    e.context = stream->ReadWord();
    e.topic = stream->ReadWord();
  }
  // Equal neighbours fail too: GetTopic's binary search needs sorted contexts, and each may have
  // just one topic.
  bool ascending = std::adjacent_find(index_.begin(), index_.end(), [](auto& a, auto& b) {
                     return a.context >= b.context;
                   }) == index_.end();
  bool targets = std::all_of(index_.begin(), index_.end(),
                             [&](auto& e) { return e.context != 0 && e.topic < topics; });
  bool inside =
      std::all_of(offsets_.begin(), offsets_.end(), [&](uint32_t o) { return o < size_; });
  if (!ascending || !targets || !inside) stream->Error(stError, 0);
}

bool THelpFile::ReadTopicData(uint32_t offset, help::TopicData& topic) {
  stream->Seek(offset);
  // The constructor passes the same object for each topic, so what the last one left must go
  // first.
  topic = {};
  ReadString(topic.name, stream->ReadByte());
  // Each paragraph takes 3 bytes at least, each cross reference 7: a count
  // beyond what the file holds is damage, found before it is acted on.
  uint16_t paragraphs = stream->ReadWord();
  if (paragraphs * 3u > size_) stream->Error(stReadError, 0);
  for (uint16_t i = 0; i < paragraphs && stream->status == stOk; ++i) {
    uint8_t flags = stream->ReadByte();
    // Unknown flag bits make the file damaged rather than being ignored.
    if (flags & ~help::kParagraphWraps) stream->Error(stError, 0);
    help::Paragraph p;
    p.wrap = flags & help::kParagraphWraps;
    ReadString(p.text, stream->ReadWord());
    topic.paragraphs.push_back(std::move(p));
  }
  uint16_t refs = stream->ReadWord();
  if (refs * 7u > size_) stream->Error(stReadError, 0);
  for (uint16_t i = 0; i < refs && stream->status == stOk; ++i) {
    help::CrossRef r;
    r.topic = stream->ReadWord();
    r.paragraph = stream->ReadWord();
    r.offset = stream->ReadWord();
    r.length = stream->ReadByte();
    topic.crossRefs.push_back(r);
  }
  // This check comes last because the cross references are measured against the paragraphs read
  // above.
  if (stream->status == stOk && !help::TopicFits(topic, offsets_.size())) stream->Error(stError, 0);
  return stream->status == stOk;
}

std::unique_ptr<THelpTopic> THelpFile::ReadTopic(int number) {
  if (number < 0 || number >= TopicCount()) return nullptr;
  help::TopicData data;
  // A read error here stays in the stream, so later topics come back null as well.
  if (!ReadTopicData(offsets_[static_cast<size_t>(number)], data)) return nullptr;
  return std::make_unique<THelpTopic>(std::move(data));
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
  auto it = std::lower_bound(index_.begin(), index_.end(), context,
                             [](const help::IndexEntry& e, uint16_t c) { return e.context < c; });
  std::unique_ptr<THelpTopic> topic;
  // The search stops at the first context not below the wanted one. With contexts 10 and 20,
  // asking for 15 lands on 20, and the comparison rejects it.
  if (it != index_.end() && it->context == context) topic = ReadTopic(it->topic);
  return topic ? std::move(topic) : InvalidTopic();
}

std::unique_ptr<THelpTopic> THelpFile::InvalidTopic() {
  help::TopicData data;
  data.paragraphs.push_back({" No help available in this context.", false});
  return std::make_unique<THelpTopic>(std::move(data));
}

}  // namespace fw
