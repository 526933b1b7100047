// Screen snapshots: text video memory dumped raw into name + ".scr" and
// copied back (then deleted), 160 bytes a row, on the page the display
// shows. Failures to create or open show
// message 200 + the DOS error (a failed restore then clears the screen in
// 7 on 0); a failure once the file is open ends the program with the
// run-time's I/O error.
#pragma once

#include <string_view>

namespace screenlib {

inline constexpr int kSnapshotBytes = 4000;  // 25 rows
inline constexpr std::string_view kSnapshotExtension = ".scr";

// Save or restore 25 rows.
void ScreenSnapshot(std::string_view name, bool save);
// The same with rows * 160 bytes (the savers).
void ScreenSnapshotRows(std::string_view name, bool save, int rows);
// Inner steps on the whole file name: create and write `count` bytes; read
// them into video memory and delete the file. Counts beyond the video
// memory stop at its end.
void WriteSnapshot(std::string_view file_name, int count);
void ReadSnapshot(std::string_view file_name, int count);

}  // namespace screenlib
