#include "pc/terminal/terminal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/bios/keyboard.h"
#include "pc/bios/mouse.h"
#include "pc/bios/screen_text.h"
#include "pc/machine/host_clock.h"
#include "pc/machine/process.h"
#include "pc/terminal/capabilities.h"
#include "pc/terminal/gnu_screen.h"
#include "pc/terminal/host_key.h"
#include "pc/terminal/input_queue.h"
#include "pc/terminal/key_decoder.h"
#include "pc/terminal/resize.h"
#include "pc/terminal/screen_diff.h"
#include "pc/terminal/tty.h"

namespace pc::terminal {

namespace {

int64_t NowMs() { return MonotonicMicroseconds() / 1000; }

// A program waiting with a full keyboard ring looks again this often.
constexpr int kFullRingWaitMs = 10;

// What /proc/PID/stat tells of a process; state 0 when it cannot be read.
struct ProcessInfo {
  char state = 0;  // "R", "S", "Z", ...
  pid_t group = 0;
  unsigned flags = 0;
};

std::string ReadSmall(const std::string& path) {
  char buf[2048];
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

ProcessInfo ReadProcess(const std::string& proc_dir) {
  ProcessInfo p;
  std::string stat = ReadSmall(proc_dir + "/stat");
  // "PID (NAME) STATE PPID PGRP SESSION TTY TPGID FLAGS ...": the name may
  // hold blanks and parentheses.
  std::size_t end = stat.rfind(')');
  int ppid = 0, pgrp = 0;
  char state = 0;
  unsigned flags = 0;
  if (end == std::string::npos || std::sscanf(stat.c_str() + end + 1, " %c %d %d %*d %*d %*d %u",
                                              &state, &ppid, &pgrp, &flags) != 4)
    return p;
  p.state = state;
  p.group = pgrp;
  p.flags = flags;
  return p;
}

// Whether a SIGKILL waits for the process (of its own or of its group).
bool KillPending(const std::string& proc_dir) {
  std::string status = ReadSmall(proc_dir + "/status");
  for (const char* field : {"\nSigPnd:", "\nShdPnd:"}) {
    std::size_t at = status.find(field);
    if (at == std::string::npos) continue;
    unsigned long long pending = std::strtoull(status.c_str() + at + 8, nullptr, 16);
    if (pending & (1ULL << (SIGKILL - 1))) return true;
  }
  return false;
}

// A process that ended counts as gone also while nobody reaps it (its parent
// was killed, and not every init reaps), and so does one that is killed but
// not yet ended (the programs of a killed pc, a moment after it): it runs no
// code of its own again.
bool Ended(const ProcessInfo& p, const std::string& proc_dir) {
  constexpr unsigned kExiting = 0x4;  // PF_EXITING
  return p.state == 'Z' || p.state == 'X' || (p.flags & kExiting) || KillPending(proc_dir);
}

bool Alive(pid_t pid) {
  if (pid <= 0) return false;
  std::string dir = "/proc/" + std::to_string(pid);
  ProcessInfo p = ReadProcess(dir);
  if (p.state == 0) return ::kill(pid, 0) == 0 || errno == EPERM;
  return !Ended(p, dir);
}

// Whether any process of the group lives on.
bool GroupAlive(pid_t group) {
  DIR* proc = ::opendir("/proc");
  if (!proc) return ::kill(-group, 0) == 0 || errno != ESRCH;
  bool alive = false;
  while (dirent* e = ::readdir(proc)) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    std::string dir = std::string("/proc/") + e->d_name;
    ProcessInfo p = ReadProcess(dir);
    if (p.state != 0 && p.group == group && !Ended(p, dir)) {
      alive = true;
      break;
    }
  }
  ::closedir(proc);
  return alive;
}

std::string TtyName(int fd) {
  if (!::isatty(fd)) return {};
  char name[64] = {};
  if (::ttyname_r(fd, name, sizeof name) != 0) return {};
  return name;
}

ScreenImage ImageOf(const MachineState& s, int width, int height, const Capabilities& caps) {
  ScreenImage img;
  img.rows = s.bios.rows;
  img.cells =
      SegmentOf(s, VisibleSegmentOf(s)).first(static_cast<std::size_t>(img.rows) * kColumns * 2);
  img.blink = s.bios.blink != 0;
  img.cursor_x = s.bios.cursor_x;
  img.cursor_y = s.bios.cursor_y;
  img.cursor_visible = !(s.bios.cursor_start & 0x20);
  img.cursor_block = BlockCursor(s.bios.cursor_start, s.bios.cursor_end);
  if (s.mouse.installed && s.mouse.show_count == 0) {
    img.pointer_x = s.mouse.x / 8;
    img.pointer_y = s.mouse.y / 8;
  }
  img.width = width;
  img.height = height;
  img.cursor_styles = caps.cursor_styles;
  img.repeat = caps.repeat;
  img.repeat_ascii_only = caps.repeat_ascii_only;
  img.scroll = caps.scroll_lines;
  img.colours = caps.colours;
  img.line_drawing_on = caps.line_drawing_on;
  img.line_drawing_off = caps.line_drawing_off;
  img.blink_shown = NowMs() / kBlinkPhaseMs % 2 == 0;
  return img;
}

// When the blink's phase next changes.
int64_t NextBlinkPhase(int64_t now) { return (now / kBlinkPhaseMs + 1) * kBlinkPhaseMs; }

// The machine on this terminal: draws the screen, turns input into keys.
// Only the owner (the process that attached) gives the terminal back.
class TerminalDisplay : public Display {
 public:
  TerminalDisplay(int fd, bool owner, Capabilities caps)
      : fd_(fd),
        owner_(owner),
        caps_(std::move(caps)),
        glyphs_(caps_.charset, caps_.acsc),
        decoder_(DecoderOptions{caps_.charset, caps_.keys_apart}) {
    tty::CatchResize();
    // The answer tells this program's decoder how keys come.
    if (!owner_) tty::WriteAll(fd_, caps_.QuerySequence());
  }
  ~TerminalDisplay() override { ::close(fd_); }

  void Present() override {
    Deliver();
    MachineState& s = State();
    winsize ws{};
    int width = kColumns, height = s.bios.rows;
    if (::ioctl(fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
      width = ws.ws_col;
      height = ws.ws_row;
    }
    out_.clear();
    AskForRows(s.terminal, s.bios.rows, width, height, out_);
    ScreenImage image = ImageOf(s, width, height, caps_);
    image.glyphs = &glyphs_;
    blinking_ = Draw(image, s.terminal, out_);
    if (!out_.empty()) tty::WriteAll(fd_, out_);
  }

  void WaitInput(int ms, WaitFor what) override {
    // Keys that waited here are what a program waiting for input wants.
    if (Deliver() && what == WaitFor::kInput) return;
    MachineState& s = State();
    if (gone_ && queue_.empty()) {
      bios::WaitForInput(s, -1, ms, what);
      return;
    }
    int timeout = ms;
    auto until = [&](int64_t deadline) {
      int64_t left = std::max<int64_t>(deadline - NowMs(), 0);
      timeout =
          timeout < 0 ? static_cast<int>(left) : static_cast<int>(std::min<int64_t>(left, timeout));
    };
    if (auto d = decoder_.Deadline()) until(*d);
    // Blinking cells are drawn again at each phase, also while a program
    // waits long.
    int64_t phase = NextBlinkPhase(NowMs());
    if (blinking_) until(phase);
    if (queue_.empty()) {
      // Terminal input, or input another process queued (pc keys, pc mouse).
      if (bios::WaitForInput(s, fd_, timeout, what)) Read();
    } else {
      // The ring is full: nothing to read for until the program takes keys.
      ::poll(nullptr, 0, timeout < 0 ? kFullRingWaitMs : timeout);
    }
    decoder_.Tick(NowMs(), events_);
    Dispatch();
    if (blinking_ && NowMs() >= phase) Present();
  }

  void BeforeChild() override {
    Present();
    decoder_.Flush(events_);
    Dispatch();
  }

  void AfterChild() override {}

  // Bytes typed before the display was there.
  void Typed(std::string_view bytes) {
    decoder_.Feed(bytes, NowMs(), events_);
    Dispatch();
  }

  void Finish() override {
    // Keys typed but not yet read stay in the keyboard buffer, as far as it
    // holds them; bytes not read stay for the parent program.
    pollfd p{fd_, POLLIN, 0};
    while (!gone_ && queue_.empty() && ::poll(&p, 1, 0) > 0) Read();
    decoder_.Flush(events_);
    Dispatch();
    if (owner_) tty::Restore();
  }

 private:
  // Reads what the terminal sent, but no more once keys wait for room in
  // the ring: the rest stays in the terminal, where a child program started
  // meanwhile finds it in order.
  void Read() {
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n > 0) {
        decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)), NowMs(), events_);
        Dispatch();
        // A full buffer may have cut a sequence whose rest is waiting.
        pollfd p{fd_, POLLIN, 0};
        if (!queue_.empty() || static_cast<std::size_t>(n) < sizeof buf || ::poll(&p, 1, 0) <= 0)
          return;
      } else {
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) gone_ = true;  // hung up
        return;
      }
    }
  }

  void Dispatch() {
    std::erase_if(events_, [&](const InputEvent& e) { return HostEvent(e); });
    queue_.Add(events_);
    Deliver();
  }

  // Input meant for the host, not the machine: true when taken.
  bool HostEvent(const InputEvent& e) {
    if (e.kind == InputEvent::Kind::kRefused) {
      // A character code page 437 lacks: a short beep, as a full keyboard
      // buffer gives one.
      tty::WriteAll(fd_, "\a");
      return true;
    }
    if (e.kind == InputEvent::Kind::kKey && e.key.code == kHostKey) {
      // All programs of the machine are in this process group: the signal
      // the terminal sends for the host key's byte.
      ::kill(-::getpgrp(), SIGQUIT);
      return true;
    }
    return false;
  }

  // Hands waiting input to the machine while the ring has room; true when
  // anything went in.
  bool Deliver() {
    MachineState& s = State();
    bool any = false;
    queue_.Deliver([&](const InputEvent& e) {
      if (e.kind == InputEvent::Kind::kKey) {
        if (!bios::PushKey(s, e.key.code, e.key.shift)) return false;
      } else if (s.mouse.installed) {
        // A terminal too short shows the screen from row shown_top.
        bios::SetMouse(s, e.column * 8, (e.row + s.terminal.shown_top) * 8, e.buttons);
      }
      any = true;
      return true;
    });
    return any;
  }

  int fd_;
  bool owner_;
  Capabilities caps_;
  GlyphTable glyphs_;
  bool blinking_ = false;
  bool gone_ = false;
  KeyDecoder decoder_;
  std::vector<InputEvent> events_;
  InputQueue queue_;
  std::string out_;
};

int OpenTty(const std::string& name) { return ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC); }

}  // namespace

void AttachIfTerminal() {
  Process& p = Process::Current();
  TerminalState& t = p.state().terminal;
  std::string name = TtyName(STDOUT_FILENO);
  if (name.empty() || name.size() >= sizeof t.tty) return;
  // A terminal that cannot show the machine leaves it headless.
  TerminalEnvironment env = TerminalEnvironment::OfProcess();
  if (env.colours == TerminalColours::kAuto) env.colours = p.machine().config().colours;
  Capabilities caps = Capabilities::Of(env);
  if (!caps.Refusal().empty()) return;
  if (t.attached && Alive(t.owner)) {
    // A program of an attached machine: same terminal, drawn, not owned.
    // On another terminal it stays headless.
    if (name != t.tty) return;
    int fd = OpenTty(name);
    if (fd >= 0) p.set_display(std::make_unique<TerminalDisplay>(fd, false, std::move(caps)));
    return;
  }
  RepairIfAbandoned(p.state());
  int fd = OpenTty(name);
  if (fd < 0) return;
  termios saved{};
  if (::tcgetattr(fd, &saved) != 0) {
    ::close(fd);
    return;
  }
  // Take the foreground (`pc run` starts us in a group of our own): input
  // is ours, and the group that had it gets it back.
  sigset_t block, old;
  sigemptyset(&block);
  sigaddset(&block, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &block, &old);
  pid_t foreground = ::tcgetpgrp(fd);
  if (foreground != ::getpgrp()) ::tcsetpgrp(fd, ::getpgrp());
  t.owner = ::getpid();
  t.attached = 1;
  t.valid = 0;
  t.resize_asked_rows = 0;
  t.resized_from_width = t.resized_from_height = 0;
  std::memset(t.tty, 0, sizeof t.tty);
  std::memcpy(t.tty, name.data(), name.size());
  t.saved = saved;
  tty::Arm(fd, saved, foreground, caps.LeaveSequence(), &t);
  termios raw = tty::RawMode(saved);
  ::tcsetattr(fd, TCSANOW, &raw);
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
  std::string typed;
  if (caps.gnu_screen && caps.alternate_screen && !gnu_screen::AlternateScreenWorks(fd, typed)) {
    // GNU screen with "altscreen off": on for the machine, off again after.
    std::string screen = gnu_screen::ScreenProgram();
    if (gnu_screen::SetAltscreen(screen, true)) {
      tty::TurnAltscreenOffOnRestore(screen);
      gnu_screen::AwaitAlternateScreen(fd, typed);
    }
  }
  tty::WriteAll(fd, caps.EnterSequence());
  auto display = std::make_unique<TerminalDisplay>(fd, true, std::move(caps));
  if (!typed.empty()) display->Typed(typed);
  p.set_display(std::move(display));
}

std::string Refusal() { return Capabilities::OfProcess().Refusal(); }

void RepairIfAbandoned(MachineState& state) {
  TerminalState& t = state.terminal;
  if (!t.attached || Alive(t.owner)) return;
  // Only our own terminal: one of the standard handles on it.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (TtyName(fd) != t.tty) continue;
    // The foreground group died with the owner: take it for ourselves.
    pid_t foreground = ::tcgetpgrp(fd);
    bool orphaned = foreground > 0 && !GroupAlive(foreground);
    char size_back[32];
    int width = 0, height = 0;
    std::string leave;
    if (TerminalSize(fd, width, height))
      leave.assign(size_back, SizeBackRequest(t, width, height, size_back, sizeof size_back));
    tty::HandBack(fd, t.saved, orphaned ? ::getpgrp() : 0,
                  leave + Capabilities::OfProcess().LeaveSequence());
    t.resize_asked_rows = 0;
    t.resized_from_width = t.resized_from_height = 0;
    t.attached = 0;
    t.owner = 0;
    t.valid = 0;
    return;
  }
}

pid_t Holder(const MachineState& state, std::string& tty) {
  const TerminalState& t = state.terminal;
  if (!t.attached || !Alive(t.owner)) return 0;
  tty.assign(t.tty, ::strnlen(t.tty, sizeof t.tty));
  return t.owner;
}

void RepairIfAbandoned() {
  if (Process::Started()) RepairIfAbandoned(Process::Current().state());
}

}  // namespace pc::terminal
