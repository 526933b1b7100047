/*
 * Gives a test its own machine on disk, runs programs in it through a `pc` child process, and
 * looks at the results from outside. The test keeps the machine open itself, so the screen methods
 * read its video memory directly, while the file methods turn DOS paths into host paths and use
 * ordinary file calls. Screen coordinates are 1-based throughout.
 */
#include "pc/testing/test_machine.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pc/bios/screen_text.h"
#include "pc/dos/exec.h"
#include "pc/machine/cp437.h"
#include "pc/testing/temporary_machine.h"

namespace pc::testing {
namespace fs = std::filesystem;

fs::path BinDir() {
  if (const char* b = std::getenv("PC_TEST_BINDIR")) return b;
  return PC_TEST_BINDIR;
}

TestMachine::TestMachine(const NewMachineOptions& options) {
  machine_ = CreateTemporaryMachine(options, "velk-test", dir_);
}

TestMachine::~TestMachine() {
  // The machine is let go before its directory is deleted. VELK_KEEP_MACHINES keeps the directory
  // when set to anything, even an empty value.
  machine_.reset();
  if (!std::getenv("VELK_KEEP_MACHINES")) {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
}

RunResult TestMachine::Run(const std::string& program, const std::vector<std::string>& args,
                           const std::string& keys, const RunOptions& options) {
  return Start(program, args, keys, options)->Wait();
}

std::unique_ptr<PcProcess> TestMachine::Start(const std::string& program,
                                              const std::vector<std::string>& args,
                                              const std::string& keys, const RunOptions& o) {
  std::vector<std::string> a = {"run", dir_.string()};
  if (!keys.empty()) a.insert(a.end(), {"--keys", keys});
  if (!o.cwd.empty()) a.insert(a.end(), {"--cwd", o.cwd});
  for (const auto& e : o.env) a.insert(a.end(), {"--env", e});
  for (const auto& u : o.unset) a.insert(a.end(), {"--unset", u});
  if (o.timeout_seconds > 0) a.insert(a.end(), {"--timeout", std::to_string(o.timeout_seconds)});
  // What follows "--" is the program and its own arguments, kept apart from the options for pc
  // built above.
  a.push_back("--");
  a.push_back(program);
  a.insert(a.end(), args.begin(), args.end());
  return std::make_unique<PcProcess>(a);
}

RunResult TestMachine::Pc(const std::vector<std::string>& args, std::string* out) {
  return PcProcess(args).Wait(out);
}

fs::path TestMachine::HostPath(std::string_view dos_path) const {
  std::string p(dos_path);
  // Drives count from A: as 0, so a path without a letter means C:. Setting bit 0x20 lowers the
  // letter: "D:\X" gives 'd' - 'a' = 3.
  int drive = 2;
  if (p.size() >= 2 && p[1] == ':') {
    drive = (p[0] | 0x20) - 'a';
    p = p.substr(2);
  }
  const auto& d = machine_->config().drives[static_cast<std::size_t>(drive)];
  if (!d) throw std::runtime_error("no drive in the test machine: " + std::string(dos_path));
  fs::path host = d->host_dir;
  std::stringstream parts(p);
  std::string part;
  while (std::getline(parts, part, '\\')) {
    // A leading or doubled backslash gives an empty part. Skipping it makes "C:DOS" and "C:\DOS"
    // the same path, both from the drive's root.
    if (part.empty()) continue;
    std::string name = cp437::ToUtf8Text(part);
    std::error_code ec;
    fs::path found = host / name;
    // DOS names ignore case but host names may not, so the directory is searched when the exact
    // name is absent. A name with no match stays as given, which lets WriteFile create new files.
    if (!fs::exists(found, ec) && fs::is_directory(host, ec)) {
      for (const auto& e : fs::directory_iterator(host, ec))
        if (cp437::EqualsIgnoreCase(cp437::FromUtf8(e.path().filename().string()), part))
          found = e.path();
    }
    host = found;
  }
  return host;
}

void TestMachine::WriteFile(std::string_view dos_path, std::string_view bytes) const {
  fs::path host = HostPath(dos_path);
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
}

std::string TestMachine::ReadFile(std::string_view dos_path) const {
  // A file that cannot be opened reads as an empty string; Exists tells the two apart.
  std::ifstream in(HostPath(dos_path), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TestMachine::Exists(std::string_view dos_path) const {
  std::error_code ec;
  return fs::exists(HostPath(dos_path), ec);
}

void TestMachine::InstallProgram(std::string_view dos_path, std::string_view program) const {
  WriteFile(dos_path, dos::ProgramImage(program));
}

MachineState& TestMachine::state() { return machine_->state(); }
Machine& TestMachine::machine() { return *machine_; }

std::vector<std::string> TestMachine::Screen() {
  const MachineState& s = state();
  return ScreenRows(SegmentOf(s, VisibleSegmentOf(s)), s.bios.rows);
}

// Throws std::out_of_range for a row off the screen, 0 included, since the cast turns -1 into a
// huge index.
std::string TestMachine::Row(int y) { return Screen().at(static_cast<std::size_t>(y - 1)); }

std::string TestMachine::Text(int x, int y, int length) {
  const MachineState& s = state();
  auto mem = SegmentOf(s, VisibleSegmentOf(s));
  std::string out;
  for (int i = 0; i < length; ++i) {
    // A cell is two bytes, character then attribute: column 3 of row 1 starts at (0 + 3 - 1) * 2 =
    // 4. A length past the right edge runs on into the next row.
    std::size_t at = static_cast<std::size_t>(((y - 1) * kColumns + x - 1 + i) * 2);
    cp437::AppendUtf8(out, cp437::kUnicode[mem[at]]);
  }
  return out;
}

int TestMachine::Column(int y, std::string_view text) {
  const std::string row = Row(y);
  const std::size_t at = row.find(text);
  if (at == std::string::npos) return 0;
  // Columns count characters, the row is UTF-8.
  int column = 1;
  // UTF-8 continuation bytes (10xxxxxx) are not counted: text after one three-byte line character
  // is found at byte 3 but is in column 2.
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

uint8_t TestMachine::Char(int x, int y) {
  const MachineState& s = state();
  return SegmentOf(s,
                   VisibleSegmentOf(s))[static_cast<std::size_t>(((y - 1) * kColumns + x - 1) * 2)];
}

uint8_t TestMachine::Attr(int x, int y) {
  const MachineState& s = state();
  return SegmentOf(
      s, VisibleSegmentOf(s))[static_cast<std::size_t>(((y - 1) * kColumns + x - 1) * 2 + 1)];
}

std::string TestMachine::ScreenDump() {
  std::string out;
  for (const auto& row : Screen()) out += "|" + row + "|\n";
  return out;
}

}  // namespace pc::testing
