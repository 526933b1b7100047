// Which archive entries may be written: only those that land inside the
// current directory. Absolute names, names with a drive (any ':'), names
// that climb out with "..", and DOS device names are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unpacker {

enum class Refusal {
  kNone,
  kEmpty,
  kAbsolute,
  kDrive,
  kClimbsOut,
  kDevice,
  kSymbolicLink,  // the entry itself is a link
  kLinkOnDisk,    // a link on the host disk lies on the way to it
};

struct EntryPath {
  std::vector<std::string> components;  // below the current directory
  bool directory = false;               // the name ended in a separator
  Refusal refusal = Refusal::kNone;
};

// `name` in CP437, with '/' or '\' between its parts.
EntryPath CheckEntryName(std::string_view name);

// The DOS path of the components ("MENU\HILFE.HLF").
std::string DosPath(const std::vector<std::string>& components, std::size_t count);

// Why an entry was refused, for the message.
std::string_view RefusalText(Refusal refusal);

}  // namespace unpacker
