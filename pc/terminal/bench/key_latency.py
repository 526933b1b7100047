#!/usr/bin/env python3
"""Key latency: from a key's bytes arriving on the terminal to its effect
drawn, for a program that polls (pc-keyshow). Usage: key_latency.py BUILD"""
import os, pty, select, statistics, subprocess, sys, tempfile, time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
pc = os.path.join(build, "bin", "pc")
machine = tempfile.mkdtemp(prefix="velk-latency-")
subprocess.run([pc, "new", machine], check=True)

pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.execv(pc, [pc, "run", machine, "--timeout", "60", "--", "pc-keyshow"])


def read_until(text, timeout=5.0):
    seen = b""
    deadline = time.monotonic() + timeout
    while text not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise SystemExit("no %r on the terminal: %r" % (text, seen[-300:]))
        if select.select([fd], [], [], left)[0]:
            seen += os.read(fd, 65536)
    return seen


def read_some(timeout=5.0):
    if not select.select([fd], [], [], timeout)[0]:
        raise SystemExit("the key had no effect on the terminal")
    return os.read(fd, 65536)


read_until(b"Tasten:")
# F1-F10 in turn: each one's line differs from the line before, so each
# key changes the screen (identical lines would scroll without a change).
keys = [b"\x1bOP", b"\x1bOQ", b"\x1bOR", b"\x1bOS", b"\x1b[15~", b"\x1b[17~", b"\x1b[18~",
        b"\x1b[19~", b"\x1b[20~", b"\x1b[21~"]
samples = []
for i in range(200):
    start = time.monotonic()
    os.write(fd, keys[i % len(keys)])
    read_some()
    samples.append((time.monotonic() - start) * 1000)
    time.sleep(0.005)
os.write(fd, b"\x11")  # Ctrl-Q ends it
os.waitpid(pid, 0)
samples.sort()
print("key to screen: median %.2f ms, 95th %.2f ms, max %.2f ms over %d keys" % (
    statistics.median(samples), samples[int(len(samples) * 0.95)], samples[-1], len(samples)))
