// A help file read from a DOS stream. The constructor checks the whole file;
// a file that is damaged or not a help file leaves the stream's status
// other than stOk, and then every context is without help.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/heap.h"
#include "framework/help/dos_stream.h"
#include "framework/help/help_topic.h"

namespace fw {

class THelpFile : public THeapObject {
 public:
  // Takes the stream; deleting the help file closes it.
  explicit THelpFile(TDosStream* aStream);
  ~THelpFile();
  THelpFile(const THelpFile&) = delete;
  THelpFile& operator=(const THelpFile&) = delete;

  TDosStream* stream;

  int TopicCount() const { return static_cast<int>(offsets_.size()); }
  const std::vector<help::IndexEntry>& Index() const { return index_; }
  // The topic of a help context; for a context without a topic (or a bad
  // file) the topic " No help available in this context.".
  std::unique_ptr<THelpTopic> GetTopic(uint16_t context);
  // A topic by its number; null when there is none.
  std::unique_ptr<THelpTopic> ReadTopic(int number);

  static std::unique_ptr<THelpTopic> InvalidTopic();

 private:
  void ReadHeader();
  bool ReadTopicData(uint32_t offset, help::TopicData& topic);
  void ReadString(std::string& s, uint32_t length);

  uint32_t size_ = 0;
  std::vector<uint32_t> offsets_;
  std::vector<help::IndexEntry> index_;
};

}  // namespace fw
