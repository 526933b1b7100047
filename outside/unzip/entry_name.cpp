/*
 * Turns an archive entry's name into plain DOS names below the current directory, or into a
 * refusal with no components. Tests on the raw text come first, then the split at either slash,
 * then normalizing and the device test on what is left. Nothing here looks at the disk; the two
 * link refusals are set by the extractor, which shares the type and its texts.
 */
#include "outside/unzip/entry_name.h"

#include "pc/dos/path.h"

namespace unpacker {

EntryPath CheckEntryName(std::string_view name) {
  EntryPath path;
  auto refuse = [&](Refusal r) {
    path.components.clear();
    path.refusal = r;
    return path;
  };
  if (name.empty()) return refuse(Refusal::kEmpty);
  if (name.front() == '/' || name.front() == '\\') return refuse(Refusal::kAbsolute);
  if (name.find(':') != std::string_view::npos) return refuse(Refusal::kDrive);
  path.directory = name.back() == '/' || name.back() == '\\';
  std::string part;
  // Ends one part: "A/../B" leaves B, while "A/../../B" fails at the second ".." because the list
  // is empty by then. Empty parts from doubled slashes are dropped.
  auto flush = [&]() -> bool {
    if (part == "..") {
      if (path.components.empty()) return false;
      path.components.pop_back();
    } else if (!part.empty() && part != ".") {
      path.components.push_back(part);
    }
    part.clear();
    return true;
  };
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!flush()) return refuse(Refusal::kClimbsOut);
    } else {
      part += c;
    }
  }
  if (!flush()) return refuse(Refusal::kClimbsOut);
  // Each name as opening it takes it: "PRN " is the printer.
  for (std::string& c : path.components) {
    c = pc::dos::NormalName(c);
    if (c.empty()) return refuse(Refusal::kEmpty);
    if (pc::dos::DeviceOf(c) != pc::dos::Device::kNone) return refuse(Refusal::kDevice);
  }
  // "A/.." cancels to nothing and names no file, so it is refused; "./" passes as the current
  // directory itself, with no components.
  if (path.components.empty() && !path.directory) return refuse(Refusal::kEmpty);
  return path;
}

std::string DosPath(const std::vector<std::string>& components, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    if (i) out += '\\';
    out += components[i];
  }
  return out;
}

std::string_view RefusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::kNone:
      return "";
    case Refusal::kEmpty:
      return "the name is empty";
    case Refusal::kAbsolute:
      return "the name is absolute";
    case Refusal::kDrive:
      return "the name has a drive";
    case Refusal::kClimbsOut:
      return "the name climbs out of the directory";
    case Refusal::kDevice:
      return "the name is a DOS device";
    case Refusal::kSymbolicLink:
      return "the entry is a symbolic link";
    case Refusal::kLinkOnDisk:
      return "the way to it is a symbolic link on the disk";
  }
  return "";
}

}  // namespace unpacker
