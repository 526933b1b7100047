#!/usr/bin/env python3
"""What waiting machines cost: CPU and wake-ups a second of a program at
rest and its `pc run`, over a pseudo-terminal of 80 x 25, beside `less` on
the same file; then many such machines at once; resident and proportional
memory per machine.

Usage: bench/waiting_machines.py BUILD [SECONDS] [MACHINES]   (default 5 s, 200)
"""
import fcntl, os, pty, select, shutil, struct, subprocess, sys, tempfile, termios, time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0
many = int(sys.argv[3]) if len(sys.argv) > 3 else 200
pc = os.path.join(build, "bin", "pc")
hz = os.sysconf("SC_CLK_TCK")


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    return pid, fd


def drain(fds, wait):
    end = time.monotonic() + wait
    while time.monotonic() < end:
        ready = select.select(fds, [], [], max(0, end - time.monotonic()))[0]
        for fd in ready:
            try:
                os.read(fd, 65536)
            except OSError:
                pass


def tree(pid):
    """pid and its descendants."""
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        try:
            with open("/proc/%d/task/%d/children" % (p, p)) as f:
                todo += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return out


def sample(pids):
    """CPU ticks and context switches (wake-ups) of the processes."""
    ticks = switches = 0
    for p in pids:
        try:
            with open("/proc/%d/stat" % p) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
            with open("/proc/%d/status" % p) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except OSError:
            pass
    return ticks, switches


def memory(pids):
    rss = pss = 0
    for p in pids:
        try:
            with open("/proc/%d/smaps_rollup" % p) as f:
                for line in f:
                    if line.startswith("Rss:"):
                        rss += int(line.split()[1])
                    elif line.startswith("Pss:"):
                        pss += int(line.split()[1])
        except OSError:
            pass
    return rss, pss


def measure(argv, fds_out, settle_keys=b""):
    pid, fd = spawn(argv)
    fds_out.append(fd)
    drain([fd], 1.5)
    if settle_keys:
        os.write(fd, settle_keys)
        drain([fd], 0.5)
    return pid, fd


def at_rest(name, argv, keys=b"", quit=b""):
    fds = []
    pid, fd = measure(argv, fds, keys)
    pids = tree(pid)
    t0, s0 = sample(pids)
    start = time.monotonic()
    drain([fd], seconds)
    t1, s1 = sample(pids)
    span = time.monotonic() - start
    rss, pss = memory(pids)
    print("%-22s %6.2f %% of a core  %6.1f wake-ups/s  RSS %5.1f MB  PSS %5.1f MB  (%d processes)" % (
        name, 100.0 * (t1 - t0) / hz / span, (s1 - s0) / span, rss / 1024, pss / 1024, len(pids)))
    if quit:
        os.write(fd, quit)
    os.kill(pid, 15)
    os.waitpid(pid, 0)


def main():
    work = tempfile.mkdtemp(prefix="velk-idle-")
    try:
        machine = os.path.join(work, "m")
        subprocess.run([pc, "new", machine], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(machine, "c", "BENCH.TXT"), "w", newline="") as f:
            for n in range(1600):
                f.write(("%4d Zeile eines Textes zum Lesen, in Fenstern mit Rahmen" % n)[:38] + "\r\n")
        plain = os.path.join(machine, "c", "BENCH.TXT")
        with open(os.path.join(machine, "c", "BENCH.HLF"), "w", newline="") as f:
            f.write("Eine Zeile\r\nENDOFHLF\r\n")
        print("at rest for %.0f s (TEXT shows its clock):" % seconds)
        at_rest("less", ["less", plain], quit=b"q")
        at_rest("TEXT + pc run", [pc, "run", machine, "--", "text", "C:\\BENCH.TXT"], keys=b"\r")
        at_rest("HELPVIEW + pc run", [pc, "run", machine, "--", "helpview", "C:\\BENCH"])
        at_rest("COMMAND prompt + pc boot", [pc, "boot", machine])
        # A key typed during a delay waits in the buffer until the delay ends.
        at_rest("delay, a key waiting", [pc, "run", machine, "--", "pc-probe", "delay 60000;waitkey"],
                keys=b"x")

        print("%d waiting TEXT machines at once:" % many)
        fds, pids = [], []
        for i in range(many):
            m = os.path.join(work, "m%d" % i)
            subprocess.run([pc, "new", m], check=True, stdout=subprocess.DEVNULL)
            shutil.copy(plain, os.path.join(m, "c", "BENCH.TXT"))
            pid, fd = spawn([pc, "run", m, "--", "text", "C:\\BENCH.TXT"])
            fds.append(fd)
            pids.append(pid)
            drain(fds, 0.01)
        drain(fds, 3)
        for fd in fds:
            os.write(fd, b"\r")
        drain(fds, 2)
        every = [p for pid in pids for p in tree(pid)]
        t0, s0 = sample(every)
        start = time.monotonic()
        drain(fds, seconds)
        t1, s1 = sample(every)
        span = time.monotonic() - start
        rss, pss = memory(every)
        print("%-22s %6.2f cores          %6.1f wake-ups/s  PSS %.1f MB a machine" % (
            "%d TEXT machines" % many, (t1 - t0) / hz / span, (s1 - s0) / span, pss / 1024 / many))
        for pid in pids:
            os.kill(pid, 15)
        for pid in pids:
            os.waitpid(pid, 0)
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
