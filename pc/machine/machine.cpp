/*
 * Maps a machine's state file into memory shared by the programs that open the same directory, and
 * keeps that state in line with machine.ini. Open parses the configuration, then, under an
 * exclusive file lock, fills an empty state file or checks an existing one. Create writes
 * machine.ini, drops the old state and lets Open build a new one; CreateTransient does this in a
 * temporary directory. File locks cover start-up and show which transient directories are in use,
 * while the mutex inside the state guards changes made as programs run.
 */
#include "pc/machine/machine.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "pc/machine/program_image.h"
#include "pc/machine/rom_font.h"

namespace pc {
namespace fs = std::filesystem;

namespace {

// Scan lines of the text mode and the character height the BIOS starts with.
void DisplayGeometry(uint8_t adapter, uint16_t& scan_lines, uint8_t& char_height) {
  switch (adapter) {
    case 0x01:
      scan_lines = 350;
      char_height = 14;
      break;  // MDA
    case 0x02:
      scan_lines = 200;
      char_height = 8;
      break;  // CGA
    case 0x04:
    case 0x05:
    case 0x06:
      scan_lines = 350;
      char_height = 14;
      break;  // EGA, PGA
    // Unknown codes land here too. Each pair gives 25 rows (350 / 14, 200 / 8, 400 / 16), matching
    // the rows = 25 that callers set beside it.
    default:
      scan_lines = 400;
      char_height = 16;
      break;  // VGA, MCGA
  }
}

// The mutex lies in the mapped file, so it must be process-shared. Robust makes the next locker
// get EOWNERDEAD when a holder died, instead of waiting for ever; Lock relies on that.
void InitMutex(pthread_mutex_t& m) {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  pthread_mutex_init(&m, &attr);
  pthread_mutexattr_destroy(&attr);
}

// False means the file could not be opened; an empty file gives true and an empty text.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Held (shared) by every program of a transient machine while it runs; one
// that nobody holds was left by a program killed outright (kill -9).
constexpr const char* kOwnerLockName = "owner.lock";
// CreateTransient names its directories with this prefix and the sweep below looks for it, so both
// must use the same one.
constexpr std::string_view kTransientPrefix = "pc-machine-";

// The lock lasts as long as the returned descriptor stays open, so the caller must keep it. A
// directory without the lock file gives -1.
int HoldOwnerLock(const fs::path& dir) {
  int fd = ::open((dir / kOwnerLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd >= 0) flock(fd, LOCK_SH);
  return fd;
}

// Removes the transient machines in `tmp` that nobody uses any more: only
// directories of this user with the name and lock of one (never through a
// link, which remove_all does not follow either).
void RemoveAbandonedTransients(const fs::path& tmp) {
  // With an error code, a directory that cannot be opened gives an end iterator, and the loop does
  // nothing.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(tmp, ec)) {
    if (!entry.path().filename().string().starts_with(kTransientPrefix)) continue;
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    int fd = ::open((entry.path() / kOwnerLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // A transient machine still being made has no lock file under this name yet, so it is passed
    // over here.
    if (fd < 0) continue;
    // A running program's shared lock makes this request fail at once. The exclusive lock is kept
    // until the removal is done.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry.path(), ec);
    ::close(fd);
  }
}

}  // namespace

// Wipes the mutex along with everything else, so nobody may be using the state: Open calls this
// while holding the file lock.
void ResetState(MachineState& s, const MachineConfig& config) {
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  s.magic = kStateMagic;
  s.version = kStateVersion;
  s.size = sizeof(MachineState);
  InitMutex(s.lock);
  // A cell is two bytes, the character and then its attribute.
  for (uint32_t i = 0; i < kVideoSize; i += 2) {
    s.video[i] = ' ';
    s.video[i + 1] = 0x07;
  }
  BiosState& b = s.bios;
  b.cursor_start = 6;
  b.cursor_end = 7;
  b.blink = 1;
  b.rows = 25;
  b.adapter = config.adapter;
  DisplayGeometry(config.adapter, b.scan_lines, b.char_height);
  std::memcpy(b.rom_font14, RomFont(14), sizeof b.rom_font14);
  std::memcpy(b.rom_font16, RomFont(16), sizeof b.rom_font16);
  s.mouse.show_count = -1;
  // Drives count from 0 for A:, so 2 is C:. Without a C: the first configured drive is taken: with
  // only B: and D: that is 1. With no drives at all it stays 2.
  s.dos.current_drive = 2;
  if (!config.drives[2])
    for (uint8_t d = 0; d < kDriveCount; ++d)
      if (config.drives[d]) {
        s.dos.current_drive = d;
        break;
      }
  // The zeroed memory supplies the terminator, so each directory reads "\".
  for (int d = 0; d < kDriveCount; ++d) s.dos.cwd[d][0] = '\\';
  SyncWithConfig(s, config);
}

// Runs on a fresh state, on each later open and on ReloadConfig, so it must keep values that are
// still valid. The row count is repaired before the cursor, whose check depends on it.
void SyncWithConfig(MachineState& s, const MachineConfig& config) {
  BiosState& b = s.bios;
  // Values a damaged file could hold that would take the programs outside
  // video memory or the tables.
  if (b.rows < 1 || b.rows > kMaxRows) b.rows = 25;
  if (b.char_height < 1 || b.char_height > 32) b.char_height = 16;
  if (b.cursor_x >= kColumns) b.cursor_x = 0;
  if (b.cursor_y >= b.rows) b.cursor_y = 0;
  if (s.dos.current_drive >= kDriveCount) s.dos.current_drive = 2;
  for (auto& cwd : s.dos.cwd) {
    // Terminated first, so that later string reads stop inside the array even if the file held no
    // zero byte.
    cwd[kMaxDirLength] = '\0';
    if (cwd[0] != '\\') std::strcpy(cwd, "\\");
  }
  // The difference is the number of queued keys. More than the ring holds cannot be real, so the
  // queue is emptied.
  if (s.keyboard.tail - s.keyboard.head > kKeyRingSize) s.keyboard.head = s.keyboard.tail;
  // Another adapter brings its own character height, so the loaded font is dropped and the screen
  // returns to 25 rows. A cursor on row 40 moves to 24, the last one counting from 0.
  if (b.adapter != config.adapter) {
    b.adapter = config.adapter;
    DisplayGeometry(config.adapter, b.scan_lines, b.char_height);
    b.user_font_loaded = 0;
    b.rows = 25;
    if (b.cursor_y >= b.rows) b.cursor_y = static_cast<uint8_t>(b.rows - 1);
  }
  b.cpu_class = config.cpu_class;
  s.mouse.installed = config.mouse ? 1 : 0;
  for (int d = 0; d < kDriveCount; ++d) {
    const auto& drive = config.drives[static_cast<std::size_t>(d)];
    // The running count survives as long as free= stays the same. With 600 left of a configured
    // 1000, reopening keeps 600, but changing free= to 2000 starts again at 2000. Without free=
    // the count is marked unknown.
    if (!drive || !drive->free_bytes) {
      s.dos.free_known[d] = 0;
    } else if (!s.dos.free_known[d] || s.dos.free_configured[d] != *drive->free_bytes) {
      // A new free= starts the count again.
      s.dos.free_bytes[d] = *drive->free_bytes;
      s.dos.free_configured[d] = *drive->free_bytes;
      s.dos.free_known[d] = 1;
    }
  }
}

Machine::Lock::Lock(MachineState& s) : mutex_(&s.lock) {
  // EOWNERDEAD still means the lock was obtained. The mutex must be marked consistent before it is
  // unlocked, or it becomes unusable for everyone.
  if (pthread_mutex_lock(mutex_) == EOWNERDEAD) pthread_mutex_consistent(mutex_);
}

Machine::Lock::~Lock() { pthread_mutex_unlock(mutex_); }

// Each early return destroys the half-built Machine, whose destructor releases the owner lock; the
// state descriptor must be closed by hand.
std::unique_ptr<Machine> Machine::Open(const fs::path& dir, std::string& error) {
  std::unique_ptr<Machine> m(new Machine);
  std::error_code ec;
  // Made absolute so that ReloadConfig and the removal still find the directory after the current
  // directory changes.
  m->dir_ = fs::absolute(dir, ec);
  std::string text;
  if (!ReadFile(m->dir_ / kConfigFileName, text)) {
    error = "no machine in " + dir.string() + " (" + kConfigFileName + " missing)";
    return nullptr;
  }
  auto cfg = MachineConfig::Parse(text, m->dir_, error);
  // Relies on Parse starting its message with the file name: its 11 characters are cut off and the
  // whole path takes their place.
  if (!cfg) {
    // "machine.ini line 3: ..." with the whole path.
    error =
        (m->dir_ / kConfigFileName).string() + error.substr(std::string(kConfigFileName).size());
    return nullptr;
  }
  m->config_ = std::move(*cfg);
  m->owner_lock_ = HoldOwnerLock(m->dir_);

  fs::path state_path = m->dir_ / kStateFileName;
  int fd = ::open(state_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + state_path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // The first program to find no state makes one; others wait for it.
  flock(fd, LOCK_EX);
  struct stat st {};
  fstat(fd, &st);
  // Length 0 marks a state nobody has filled. It is read under the lock, so two starters cannot
  // both see it and reset the state.
  bool fresh = st.st_size == 0;
  if (fresh && ftruncate(fd, sizeof(MachineState)) != 0) {
    error = "cannot size " + state_path.string() + ": " + std::strerror(errno);
    flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  // Checked before mapping, because touching mapped pages past the end of a shorter file raises
  // SIGBUS.
  if (!fresh && st.st_size != static_cast<off_t>(sizeof(MachineState))) {
    error = "machine state " + state_path.string() + " is damaged or of another version (size " +
            std::to_string(st.st_size) + ", expected " + std::to_string(sizeof(MachineState)) +
            "); remove it to reset the machine";
    flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  void* p = mmap(nullptr, sizeof(MachineState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) {
    error = "cannot map " + state_path.string() + ": " + std::strerror(errno);
    flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  m->state_ = static_cast<MachineState*>(p);
  if (fresh) {
    ResetState(*m->state_, m->config_);
  } else if (m->state_->magic == kStateMagic && m->state_->version == kStateVersion &&
             m->state_->size == sizeof(MachineState)) {
    // machine.ini may have been edited since: it holds.
    SyncWithConfig(*m->state_, m->config_);
  } else if (m->state_->magic != kStateMagic || m->state_->version != kStateVersion ||
             m->state_->size != sizeof(MachineState)) {
    error = "machine state " + state_path.string() +
            " is damaged or of another version; remove it to reset the machine";
    // Unmapped here, so the pointer is cleared to keep the destructor from doing it again.
    munmap(p, sizeof(MachineState));
    m->state_ = nullptr;
    flock(fd, LOCK_UN);
    ::close(fd);
    return nullptr;
  }
  // The mapping outlives the descriptor. Starters waiting for the lock now find a filled state.
  flock(fd, LOCK_UN);
  ::close(fd);
  return m;
}

bool Machine::Create(const fs::path& dir, const MachineConfig& config, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  {
    // The block closes the stream, so the text is out of its buffer before Open reads the file.
    std::ofstream out(dir / kConfigFileName, std::ios::binary | std::ios::trunc);
    out << config.Serialize();
    if (!out) {
      error = "cannot write " + (dir / kConfigFileName).string();
      return false;
    }
  }
  // With the old state gone, Open makes a new one. A missing file is no error here.
  fs::remove(dir / kStateFileName, ec);
  return Open(dir, error) != nullptr;
}

std::unique_ptr<Machine> Machine::CreateTransient(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp ? tmp : "/tmp";
  RemoveAbandonedTransients(base);
  std::string templ = base + "/" + std::string(kTransientPrefix) + "XXXXXX";
  // Replaces the X's in place, so templ names the new directory from here on.
  if (!mkdtemp(templ.data())) {
    error = std::string("cannot create a transient machine: ") + std::strerror(errno);
    return nullptr;
  }
  MachineConfig cfg;
  cfg.drives[2] = DriveConfig{"/", {}, {}, false, false};
  // Drive C: is the host root, so only the separators change: /tmp/x becomes C:\tmp\x.
  auto dos_path = [](const fs::path& host) {
    std::string s = "C:";
    for (char c : host.string()) s += c == '/' ? '\\' : c;
    return s;
  };
  // Only program images run inside a machine: the command processor is one
  // in the machine's own directory.
  const fs::path comspec = fs::path(templ) / "COMMAND.COM";
  cfg.environment = {{"COMSPEC", dos_path(comspec)},
                     {"PATH", dos_path(templ)},
                     {"TEMP", dos_path(tmp && *tmp ? fs::path(tmp) : fs::path("/tmp"))}};
  if (!Create(templ, cfg, error)) return nullptr;
  auto m = Open(templ, error);
  if (!m) return nullptr;
  // From here on a failing return also removes the directory, through the destructor.
  m->transient_ = true;
  // Made under another name and locked before it gets its own, so that no
  // other start finds it unheld.
  const fs::path lock = fs::path(templ) / kOwnerLockName;
  const fs::path unheld = fs::path(templ) / "owner.new";
  m->owner_lock_ = ::open(unheld.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // The lock belongs to the open file, not to its name, so it survives the rename.
  if (m->owner_lock_ < 0 || flock(m->owner_lock_, LOCK_SH) != 0 ||
      ::rename(unheld.c_str(), lock.c_str()) != 0) {
    error = "cannot lock " + lock.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (!(std::ofstream(comspec, std::ios::binary) << dos::ProgramImage("command"))) {
    error = "cannot write " + comspec.string();
    return nullptr;
  }
  // The DOS current directory is the host's.
  std::error_code ec;
  std::string cwd = fs::current_path(ec).string();
  std::string dos = "\\";
  if (cwd.size() > 1) {
    dos.clear();
    for (char c : cwd) dos += c == '/' ? '\\' : c;
  }
  // A path too long for the field leaves the "\" from ResetState.
  if (dos.size() <= kMaxDirLength) std::strcpy(m->state().dos.cwd[2], dos.c_str());
  return m;
}

void Machine::ReloadConfig() {
  std::string text, error;
  if (!ReadFile(dir_ / kConfigFileName, text)) return;
  // The old configuration is replaced only once the new text has parsed in full.
  if (auto cfg = MachineConfig::Parse(text, dir_, error)) {
    config_ = std::move(*cfg);
    SyncWithConfig(*state_, config_);
  }
}

void Machine::RemoveIfTransient() {
  if (!transient_) return;
  std::error_code ec;
  fs::remove_all(dir_, ec);
  // Makes a second call, such as the destructor's, do nothing.
  transient_ = false;
}

Machine::~Machine() {
  // The lock is closed last, so another program's sweep cannot take the directory while it is
  // being removed.
  if (state_) munmap(state_, sizeof(MachineState));
  RemoveIfTransient();
  if (owner_lock_ >= 0) ::close(owner_lock_);
}

}  // namespace pc
