// disk-build: writes the distribution disk into a host directory. A build
// tool that runs on the host.
//
//   disk-build OUTDIR [--image NAME=PROGRAM]... --archive NAME
//              [--zimage NAME=PROGRAM]... [--zfile NAME=HOSTFILE]...
//              [--ztext NAME=UTF8FILE]...
//
// --image puts a program image on the disk; --archive names the product
// archive, which holds the --z entries: program images, files as they are,
// and UTF-8 texts stored as code page 437 with CR LF line ends.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pc/machine/cp437.h"
#include "pc/machine/program_image.h"

namespace {
namespace fs = std::filesystem;

// Entries carry one fixed time, so the same product gives the same archive.
constexpr time_t kEntryTime = 946684800;  // 2000-01-01
// A regular file the owner may write and others may read: the unpacker gives
// the installed files these bits, and libzip's default would let anyone write.
constexpr zip_uint32_t kEntryMode = 0100644;

struct Entry {
  std::string name;
  std::string bytes;
};

bool Slurp(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

std::string DosText(const std::string& utf8) {
  std::string lf;
  for (char c : utf8)
    if (c != '\r') lf += c;
  std::string crlf;
  for (char c : pc::cp437::FromUtf8(lf)) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

bool WriteArchive(const fs::path& path, const std::vector<Entry>& entries) {
  fs::remove(path);
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
  if (!zip) return false;
  for (const Entry& e : entries) {
    zip_source_t* source = zip_source_buffer(zip, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t index = source ? zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_CP437) : -1;
    if (index < 0) {
      zip_source_free(source);
      zip_discard(zip);
      return false;
    }
    zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     kEntryMode << 16);
  }
  return zip_close(zip) == 0;
}

int Fail(const std::string& message) {
  std::cerr << "disk-build: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: disk-build OUTDIR [--image N=P]... --archive NAME [--z...]");
  const fs::path out = argv[1];
  std::vector<Entry> disk, archive;
  std::string archive_name;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return Fail(option + " needs a value");
    const std::string value = argv[++i];
    if (option == "--archive") {
      archive_name = value;
      continue;
    }
    const auto eq = value.find('=');
    if (eq == std::string::npos) return Fail(option + " takes NAME=VALUE");
    Entry e{value.substr(0, eq), {}};
    const std::string source = value.substr(eq + 1);
    if (option == "--image" || option == "--zimage") {
      e.bytes = pc::dos::ProgramImage(source);
    } else if (option == "--zfile" || option == "--ztext") {
      if (!Slurp(source, e.bytes)) return Fail("cannot read " + source);
      if (option == "--ztext") e.bytes = DosText(e.bytes);
    } else {
      return Fail("unknown option " + option);
    }
    (option == "--image" ? disk : archive).push_back(std::move(e));
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  for (const Entry& e : disk)
    if (!WriteFile(out / e.name, e.bytes)) return Fail("cannot write " + (out / e.name).string());
  if (!archive_name.empty() && !WriteArchive(out / archive_name, archive))
    return Fail("cannot write " + (out / archive_name).string());
  return 0;
}
