// Fuzz target of TEXT's help file reader: any bytes as C:\FUZZ.HLF. A file
// the reader accepts yields every topic it lists, laid out at any width; a
// refused one has no topics and answers every context without help.
#include <memory>

#include "framework/help/fuzz/topic_checks.h"
#include "framework/help/help_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace fw;
  fuzz::PutDosFile("C:\\FUZZ.HLF", fuzz::Bytes(data, size));
  std::unique_ptr<THelpFile> file(new THelpFile(new TDosStream("C:\\FUZZ.HLF", stOpenRead)));
  if (file->stream->status != stOk) {
    FUZZ_CHECK(file->TopicCount() == 0);
    FUZZ_CHECK(file->GetTopic(1) != nullptr);
    return 0;
  }
  for (int i = 0; i < file->TopicCount(); ++i) {
    auto topic = file->ReadTopic(i);
    FUZZ_CHECK(topic != nullptr);
    fuzzing::CheckTopic(*topic, file->TopicCount());
  }
  for (const auto& entry : file->Index()) {
    auto topic = file->GetTopic(entry.context);
    FUZZ_CHECK(topic != nullptr);
  }
  FUZZ_CHECK(file->stream->status == stOk);
  return 0;
}
