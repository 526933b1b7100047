/*
 * Turns the command tail into a list of actions and carries out those that the probe programs
 * share. A probe walks the list from Actions, offers each action to CommonAction first and looks
 * at the verb itself only when that returns false. Results go through Report to the last row of
 * the screen, where a test reads them after the run.
 */
#include "screenlib/tests/script.h"

#include <cstdlib>

#include "pc/bios/keyboard.h"
#include "pc/bios/keys.h"
#include "pc/bios/video.h"
#include "pc/dos/env.h"
#include "pc/runtime/crt.h"
#include "screenlib/globals.h"
#include "screenlib/video.h"

namespace screenlib::testing {

namespace {
// Every single space ends a word, so further spaces stay in the text: two words into "31 14  Ok"
// is index 6, which leaves " Ok". With too few words the result is s.size(), so Text gives an
// empty string and Int gives 0.
std::size_t WordStart(const std::string& s, int words) {
  std::size_t pos = 0;
  for (int i = 0; i < words && pos != std::string::npos; ++i) {
    pos = s.find(' ', pos);
    if (pos != std::string::npos) ++pos;
  }
  return pos == std::string::npos ? s.size() : pos;
}
}  // namespace

// Base 0 lets strtol read the prefix: "0x1F" is 31, but "010" is octal and gives 8.
int Action::Int(int i) const {
  std::size_t start = WordStart(args, i);
  return static_cast<int>(std::strtol(args.c_str() + start, nullptr, 0));
}

std::string Action::Text(int words) const { return args.substr(WordStart(args, words)); }

std::vector<Action> Actions() {
  std::string tail = pc::dos::CommandTail();
  if (!tail.empty() && tail[0] == ' ') tail.erase(0, 1);
  std::vector<Action> out;
  std::size_t pos = 0;
  while (pos < tail.size()) {
    std::size_t end = tail.find(';', pos);
    if (end == std::string::npos) end = tail.size();
    std::string item = tail.substr(pos, end - pos);
    pos = end + 1;
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    // Doubled or trailing semicolons leave empty items, which are dropped.
    if (item.empty()) continue;
    std::size_t space = item.find(' ');
    Action a;
    // Without a space, `space` is npos, so the whole item becomes the verb and args stays empty.
    a.verb = item.substr(0, space);
    if (space != std::string::npos) a.args = item.substr(space + 1);
    out.push_back(a);
  }
  return out;
}

bool CommonAction(const Action& a) {
  if (a.verb == "colour") {
    ColourDisplay = a.Int(0) != 0;
  } else if (a.verb == "shadow") {
    ShadowOn = a.Int(0) != 0;
  } else if (a.verb == "pattern") {
    auto video = pc::bios::VideoMemory(LibrarySegment());
    const std::size_t bytes = static_cast<std::size_t>(pc::bios::Rows()) * 160;
    for (std::size_t i = 0; i < bytes && i < video.size(); ++i) video[i] = PatternByte(i);
  } else if (a.verb == "cls") {
    pc::crt::SetTextAttr(static_cast<uint8_t>(std::strtol(a.args.c_str(), nullptr, 16)));
    pc::crt::ClrScr();
  } else if (a.verb == "goto") {
    pc::crt::GotoXY(a.Int(0), a.Int(1));
  } else if (a.verb == "say") {
    Report(a.args);
  } else if (a.verb == "readkey") {
    while (!pc::bios::KeyWaiting()) {
    }
    Report("key " + pc::keys::Format(pc::bios::ReadKey()));
  } else {
    return false;
  }
  return true;
}

void Report(const std::string& text) {
  // The caller's attribute is put back at the end, but the cursor stays on the last row.
  const uint8_t attr = pc::crt::TextAttr();
  pc::crt::SetTextAttr(0x07);
  pc::crt::GotoXY(1, pc::bios::Rows());
  pc::crt::ClrEol();
  pc::crt::Write(text.substr(0, 79));
  pc::crt::SetTextAttr(attr);
}

}  // namespace screenlib::testing
