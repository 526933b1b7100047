#!/usr/bin/env python3
"""What starting a program costs: `pc run` of a program that ends at once
beside `sh -c true`, and `COMMAND /C cd\\` beside that; medians of wall time
and the CPU time (user + system, all processes) a run takes on average,
which a loaded machine disturbs less.

Usage: bench/program_start.py BUILD [RUNS]   (default 200)
"""
import os, resource, shutil, statistics, subprocess, sys, tempfile, time

build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 200
pc = os.path.join(build, "bin", "pc")


def cpu_s():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def measure(argv):
    """Median wall ms, mean CPU ms."""
    times = []
    cpu = cpu_s()
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
        times.append((time.monotonic() - start) * 1000)
    return statistics.median(times), (cpu_s() - cpu) * 1000 / runs


def main():
    work = tempfile.mkdtemp(prefix="velk-start-")
    try:
        machine = os.path.join(work, "m")
        subprocess.run([pc, "new", machine], check=True, stdout=subprocess.DEVNULL)
        sh = measure(["sh", "-c", "true"])
        alone = measure([pc, "run", machine, "--", "tail-echo"])
        cd = measure([pc, "run", machine, "--", "command", "/C", "cd\\"])
        print("%-30s %8s %8s" % ("", "wall ms", "CPU ms"))
        for name, (wall, cpu) in (("sh -c true", sh), ("pc run (a program that ends)", alone),
                                  ("pc run COMMAND /C cd\\", cd)):
            print("%-30s %8.2f %8.2f" % (name, wall, cpu))
        print("pc run / sh -c true: %.2f wall, %.2f CPU; COMMAND /C cd\\ adds %.2f ms wall, "
              "%.2f ms CPU" % (alone[0] / sh[0], alone[1] / sh[1], cd[0] - alone[0], cd[1] - alone[1]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
