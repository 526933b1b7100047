// Fuzz target of the help compiler: any bytes as help source. What it
// compiles fits the format, and the help file it makes reads back with the
// same topics, each laid out at any width.
#include <memory>
#include <string>

#include "framework/help/compiler/help_source.h"
#include "framework/help/fuzz/topic_checks.h"
#include "framework/help/help_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace fw;
  std::string error;
  auto compiled = help::CompileHelpSource(fuzz::Bytes(data, size), error);
  if (!compiled) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const auto& topics = compiled->topics;
  for (const auto& topic : topics) FUZZ_CHECK(help::TopicFits(topic, topics.size()));
  for (std::size_t i = 1; i < compiled->index.size(); ++i)
    FUZZ_CHECK(compiled->index[i - 1].context < compiled->index[i].context);

  fuzz::PutDosFile("C:\\FUZZ.HLF", help::Encode(*compiled));
  std::unique_ptr<THelpFile> file(new THelpFile(new TDosStream("C:\\FUZZ.HLF", stOpenRead)));
  FUZZ_CHECK(file->stream->status == stOk);
  FUZZ_CHECK(file->TopicCount() == static_cast<int>(topics.size()));
  FUZZ_CHECK(file->Index() == compiled->index);
  for (int i = 0; i < file->TopicCount(); ++i) {
    auto topic = file->ReadTopic(i);
    FUZZ_CHECK(topic != nullptr);
    const auto& read = topic->Data();
    const auto& written = topics[static_cast<std::size_t>(i)];
    FUZZ_CHECK(read.name == written.name && read.paragraphs == written.paragraphs &&
               read.crossRefs == written.crossRefs);
    fuzzing::CheckTopic(*topic, file->TopicCount());
  }
  return 0;
}
