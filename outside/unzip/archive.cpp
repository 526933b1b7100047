#include "outside/unzip/archive.h"

#include "outside/unzip/report.h"
#include "pc/dos/path.h"
#include "pc/machine/cp437.h"

namespace unpacker {

std::unique_ptr<Archive> Archive::Open(std::string_view dos_path, ExitCode& failure) {
  std::string name(dos_path);
  auto location = pc::dos::Locate(dos_path);
  if (!location || !location->exists || location->is_directory) {
    Report("unzip: cannot find archive " + name);
    failure = ExitCode::kArchiveNotFound;
    return nullptr;
  }
  int error = 0;
  zip_t* zip = zip_open(location->host.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  // Two entries of one name are no damage: as with Info-ZIP, the later one
  // meets the earlier as an existing file. The strict open refuses them only
  // after its checks of the headers passed, so the archive is taken without.
  if (!zip && error == ZIP_ER_EXISTS) zip = zip_open(location->host.c_str(), ZIP_RDONLY, &error);
  if (!zip) {
    if (error == ZIP_ER_NOENT) {
      Report("unzip: cannot find archive " + name);
      failure = ExitCode::kArchiveNotFound;
    } else {
      Report("unzip: " + name + " is damaged or not a ZIP archive");
      failure = ExitCode::kDamaged;
    }
    return nullptr;
  }
  return std::unique_ptr<Archive>(new Archive(zip));
}

Archive::~Archive() { zip_discard(zip_); }

uint64_t Archive::EntryCount() const {
  zip_int64_t n = zip_get_num_entries(zip_, 0);
  return n < 0 ? 0 : static_cast<uint64_t>(n);
}

std::string Archive::Name(uint64_t index) const {
  const char* name = zip_get_name(zip_, index, ZIP_FL_ENC_GUESS);
  return name ? pc::cp437::FromUtf8(name, '_') : std::string();
}

}  // namespace unpacker
