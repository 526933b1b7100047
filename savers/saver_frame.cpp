#include "savers/saver_frame.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "launch/launch_check.h"
#include "screenlib/screen.h"
#include "screenlib/snapshot.h"

namespace savers {

namespace {
// SAVER_LAUNCH_CODE is the build setting of that name.
constexpr std::string_view kLaunchCode = SAVER_LAUNCH_CODE;
constexpr std::string_view kSnapshotName = "scrnsave";
}  // namespace

int RunSaver(DrawUntilKey draw) {
  const std::optional<uint8_t> rows = launch::SaverLaunch(kLaunchCode);
  if (!rows) return 0;
  // The snapshot reads the colour or the monochrome text memory as the
  // adapter has it.
  screenlib::DetectAdapter();
  screenlib::ScreenSnapshotRows(kSnapshotName, true, *rows);
  draw();
  screenlib::ScreenSnapshotRows(kSnapshotName, false, *rows);
  return 0;
}

}  // namespace savers
