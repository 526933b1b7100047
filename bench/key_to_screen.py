#!/usr/bin/env python3
"""What a user sees, side by side with `less` on the same file, each program
on a pseudo-terminal of 80 x 25: the time from a key's bytes written to the
terminal to the first byte of its effect read back, the bytes a key costs,
and the bytes of the first screen.

Usage: bench/key_to_screen.py BUILD [KEYS]   (KEYS per measurement, default 100)
"""
import fcntl, os, pty, select, shutil, statistics, struct, subprocess, sys, tempfile, termios, time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
pc = os.path.join(build, "bin", "pc")
QUIET = 0.04  # a frame is over when the terminal stays silent this long

DOWN, UP, PGDN, PGUP, F6, ESC = b"\x1b[B", b"\x1b[A", b"\x1b[6~", b"\x1b[5~", b"\x1b[17~", b"\x1b"


def text_file(path, widest=76):
    """About 64000 bytes of text in lines of 20 to `widest` characters."""
    words = ("Fenster Zeile Datei Taste Bild Text Maschine Programm Hilfe Suche Drucker "
             "Verzeichnis Laufwerk Anzeige Farbe Rahmen Menue Eingabe").split()
    lines, size, n = [], 0, 0
    while size < 64000:
        line, k = "", n
        width = 20 + (n * 37) % (widest - 19)
        while len(line) < width:
            line += words[k % len(words)] + " "
            k = k * 7 + 3
        line = ("%4d " % n + line)[:width].rstrip()
        lines.append(line)
        size += len(line) + 2
        n += 1
    with open(path, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return lines


class Tty:
    """A program on a pseudo-terminal of 80 x 25."""

    def __init__(self, argv, env=None):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.environ.update({"TERM": "xterm-256color", "LESS": "", "LESSOPEN": ""})
            os.environ.update(env or {})
            os.execvp(argv[0], argv)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

    def settle(self, first_timeout=5.0):
        """Bytes until the terminal is quiet; the time of the first byte."""
        data, first = b"", None
        deadline = time.monotonic() + first_timeout
        while True:
            wait = QUIET if data else max(0.0, deadline - time.monotonic())
            if not select.select([self.fd], [], [], wait)[0]:
                return data, first
            chunk = os.read(self.fd, 65536)
            if first is None:
                first = time.monotonic()
            data += chunk

    def key(self, k):
        start = time.monotonic()
        os.write(self.fd, k)
        data, first = self.settle()
        if first is None:
            raise SystemExit("key %r had no effect on the terminal" % k)
        return (first - start) * 1000, len(data)

    def end(self, k):
        os.write(self.fd, k)
        try:
            while select.select([self.fd], [], [], 2)[0] and os.read(self.fd, 65536):
                pass
        except OSError:
            pass
        os.waitpid(self.pid, 0)


def main():
    work = tempfile.mkdtemp(prefix="velk-keys-")
    try:
        def machine(name, *files):
            m = os.path.join(work, name)
            subprocess.run([pc, "new", m], check=True, stdout=subprocess.DEVNULL)
            for host, dos in files:
                shutil.copy(host, os.path.join(m, "c", dos))
            return m

        text = os.path.join(work, "BENCH.TXT")
        lines = text_file(text)
        plain = os.path.join(work, "bench.txt")
        with open(plain, "w") as f:
            f.write("\n".join(lines) + "\n")
        # The help pager's box is 50 columns wide.
        help_lines = text_file(os.path.join(work, "help.txt"), 50)
        hlf = os.path.join(work, "BENCH.HLF")
        with open(hlf, "w", newline="") as f:
            f.write("\r\n".join(help_lines) + "\r\nENDOFHLF\r\n")
        plain_help = os.path.join(work, "help-plain.txt")
        with open(plain_help, "w") as f:
            f.write("\n".join(help_lines) + "\n")

        # All programs run at once, each in a machine of its own, and take
        # their keys in turn: a busy machine disturbs them alike.
        programs = []

        def start(name, argv, steps, quit_key, warm=()):
            t = Tty(argv)
            first, _ = t.settle(10.0)
            for k in warm:
                t.key(k)
            programs.append((name, t, steps, quit_key, len(first)))

        def pc_run(m):
            return [pc, "run", m, "--"]

        page_keys = [b"f", b"b"]
        # TEXT starts with its about box (Enter closes it); Down with the
        # cursor on the window's last line scrolls one line.
        start("less", ["less", plain], [("line", [b"j"]), ("page", page_keys)], b"q")
        start("less help text", ["less", plain_help], [("line", [b"j"]), ("page", page_keys)],
              b"q")
        start("TEXT", pc_run(machine("m1", (text, "BENCH.TXT"))) + ["text", "C:\\BENCH.TXT"],
              [("line", [DOWN]), ("page", [PGDN, PGUP])], b"\x1bx", warm=[b"\r"] + [DOWN] * 24)
        start("TEXT 2 windows",
              pc_run(machine("m2", (text, "BENCH.TXT"), (plain_help, "ZWEI.TXT"))) +
              ["text", "C:\\BENCH.TXT", "C:\\ZWEI.TXT"], [("F6", [F6])], b"\x1bx", warm=[b"\r"])
        start("HELPVIEW", pc_run(machine("m3", (hlf, "BENCH.HLF"))) + ["helpview", "C:\\BENCH"],
              [("line", [DOWN]), ("page", [PGDN, PGUP])], ESC)
        samples = {name: {what: ([], []) for what, _ in steps} for name, _, steps, _, _ in programs}
        for i in range(count):
            for name, t, steps, _, _ in programs:
                for what, keys in steps:
                    ms, n = t.key(keys[i % len(keys)])
                    samples[name][what][0].append(ms)
                    samples[name][what][1].append(n)
        rows = []
        for name, t, steps, quit_key, first in programs:
            t.end(quit_key)
            res = {what: (statistics.median(a), statistics.median(b))
                   for what, (a, b) in samples[name].items()}
            rows.append((name, first, res))

        anchors = {"TEXT": 0, "TEXT 2 windows": 0, "HELPVIEW": 1}
        print("%-16s %12s %10s %12s %10s %12s" % ("", "first screen", "line ms", "line bytes",
                                                 "page ms", "page bytes"))
        for name, first, res in rows:
            cells = ["%-16s %10d B" % (name, first)]
            for what in ("line", "page"):
                if what in res:
                    cells.append("%10.2f %10d B" % res[what])
            if "F6" in res:
                cells.append("F6 %.2f ms %d B" % res["F6"])
            print(" ".join(cells))
        print("ratios to less (time, bytes):")
        for name, first, res in rows[2:]:
            _, less_first, less = rows[anchors[name]]
            parts = ["first screen %.2f" % (first / less_first)]
            for what in ("line", "page"):
                if what in res:
                    parts.append("%s %.2f, %.2f" % (what, res[what][0] / less[what][0],
                                                    res[what][1] / less[what][1]))
            if "F6" in res:
                parts.append("F6 %.2f (to less's page)" % (res["F6"][0] / less["page"][0]))
            print("  %-16s %s" % (name, "; ".join(parts)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
