// Fuzz target of the command processor's batch and command-line parser: any
// bytes as a batch file, its first line also as the batch's parameters.
// Every line expands and parses into a command word, a tail and
// redirections that keep to DOS's rules, or into a DOS message.
#include <string>

#include "fuzz/fuzz_support.h"
#include "outside/command/batch.h"
#include "outside/command/command_line.h"

namespace {

bool Has(std::string_view s, std::string_view chars) {
  return s.find_first_of(chars) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace command_processor;
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::PutDosFile("C:\\FUZZ.BAT", bytes);
  const std::string_view first = bytes.substr(0, bytes.find('\r'));
  auto batch = LoadBatch("C:\\FUZZ.BAT", "FUZZ", first);
  FUZZ_CHECK(batch.has_value());
  FUZZ_CHECK(!batch->parameters.empty() && batch->parameters[0] == "FUZZ");
  auto env = [](std::string_view name) { return '<' + std::string(name) + '>'; };
  for (const std::string& text : batch->lines) {
    const std::string expanded = ExpandBatchLine(text, batch->parameters, env);
    if (!Has(text, "%")) FUZZ_CHECK(expanded == text);
    const CommandLine line = ParseCommandLine(expanded);
    if (!line.error.empty()) continue;
    FUZZ_CHECK(!Has(line.command, " \t,;=/+<>"));
    const bool is_if = line.command.size() == 2 && (line.command[0] | 0x20) == 'i' &&
                       (line.command[1] | 0x20) == 'f';
    if (!is_if) FUZZ_CHECK(!Has(line.arguments, "<>|"));
    for (const auto& file : {line.input, line.output})
      if (file) FUZZ_CHECK(!file->empty() && !Has(*file, " \t<>|"));
    for (const std::string& word : Words(line.arguments)) {
      FUZZ_CHECK(!word.empty() && !Has(word, " \t,;="));
      FUZZ_CHECK(word.find('/', 1) == std::string::npos);
    }
    if (auto label = FindLabel(batch->lines, line.command))
      FUZZ_CHECK(*label < batch->lines.size());
  }
  return 0;
}
