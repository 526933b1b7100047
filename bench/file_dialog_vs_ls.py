#!/usr/bin/env python3
"""TEXT's file dialog on a large directory beside `ls -l` of it: from F3
written to the pseudo-terminal to the dialog drawn (first byte back), and
the wall time of `ls -l DIR >/dev/null`; medians.

Usage: bench/file_dialog_vs_ls.py BUILD [FILES] [ROUNDS]   (default 10000 files, 15 rounds)
"""
import fcntl, os, pty, select, shutil, statistics, struct, subprocess, sys, tempfile, termios, time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
files = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
pc = os.path.join(build, "bin", "pc")
F3, ESC = b"\x1b[13~", b"\x1b"


def settle(fd, first_timeout=10.0, quiet=0.1):
    data, first = b"", None
    deadline = time.monotonic() + first_timeout
    while True:
        wait = quiet if data else max(0.0, deadline - time.monotonic())
        if not select.select([fd], [], [], wait)[0]:
            return data, first
        chunk = os.read(fd, 65536)
        if first is None:
            first = time.monotonic()
        data += chunk


def main():
    work = tempfile.mkdtemp(prefix="velk-dialog-")
    try:
        machine = os.path.join(work, "m")
        subprocess.run([pc, "new", machine], check=True, stdout=subprocess.DEVNULL)
        big = os.path.join(machine, "c", "BIG")
        os.mkdir(big)
        for i in range(files):
            with open(os.path.join(big, "DATEI%05d.TXT" % i), "w") as f:
                f.write("x")
        ls = []
        for _ in range(rounds):
            start = time.monotonic()
            subprocess.run(["ls", "-l", big], stdout=subprocess.DEVNULL, check=True)
            ls.append((time.monotonic() - start) * 1000)

        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ["TERM"] = "xterm-256color"
            os.execv(pc, [pc, "run", machine, "--cwd", "C:\\BIG", "--", "text"])
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        settle(fd)
        os.write(fd, b"\r")  # the about box
        settle(fd)
        dialog = []
        for _ in range(rounds):
            start = time.monotonic()
            os.write(fd, F3)
            data, first = settle(fd)
            if first is None:
                raise SystemExit("F3 had no effect on the terminal")
            dialog.append((first - start) * 1000)
            # TEXT's heap holds only so many names: it says "Zu viele Dateien".
            if "Zu viele".encode() in data:
                os.write(fd, b"\r")
                settle(fd)
            os.write(fd, ESC)
            settle(fd)
        os.kill(pid, 15)
        os.waitpid(pid, 0)
        a, b = statistics.median(dialog), statistics.median(ls)
        print("%d files: file dialog %.1f ms, ls -l %.1f ms, ratio %.2f" % (files, a, b, a / b))
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
