// Loading and running a child program (4B00h) and ending one (4Ch). What
// runs is a program image (pc/machine/program_image.h).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/error.h"
#include "pc/machine/program_image.h"

namespace pc::dos {

// The program behind a DOS program file, or the DOS error: kFileNotFound,
// kPathNotFound, kInvalidFormat (not a program image).
struct ProgramFile {
  std::filesystem::path executable;
  std::string dos_path;  // fully qualified
};
Result<ProgramFile> ResolveProgram(std::string_view dos_path);

// A child as a host process of the machine.
struct ChildSpec {
  ProgramFile program;
  std::string tail;
  std::vector<std::string> environment;  // the DOS environment, CP437
  int stdin_fd = -1;                     // host fds behind DOS handles 0 and 1; -1: CON
  int stdout_fd = -1;
  int stdout_drive = -1;           // drive of a redirected output file, for its free space
  bool own_process_group = false;  // for a harness that may have to kill it
};
// How many programs may run inside one another in a machine. On DOS each
// holds its memory until its child ends, and exec fails with error 8 when
// the next one no longer fits: in 640 KB a chain of real programs (a
// shell, a menu, a 100 KB viewer, its DOS shell, ...) ends after a handful,
// bare DOS 5 COMMAND.COMs (5 KB resident, 48 KB to load the next) after
// about a hundred. What this product starts runs some six deep; 32 leaves
// room for any real use and keeps a program that starts itself to 32 host
// processes.
inline constexpr int kMaxNesting = 32;

// Starts the child; kBadEnvironment for an environment larger than DOS
// allows, kInsufficientMemory when kMaxNesting programs run already or the
// host would not start it, kFileNotFound or kAccessDenied.
Result<pid_t> StartChild(const ChildSpec& spec, const std::filesystem::path& machine_dir,
                         const std::filesystem::path& bindir);
// Waits for the child; its exit code (128 + signal when it was killed).
int WaitChild(pid_t pid);

// Runs the program with the raw command tail and waits for it. The child
// shares the machine (drives, directories, screen, keys), gets a copy of the
// DOS environment and the console handles as they are. kNone when it ran.
Error Exec(std::string_view dos_path, std::string_view tail);
// 4Dh: the exit code of the last child.
int ChildExitCode();

}  // namespace pc::dos
