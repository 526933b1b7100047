#!/bin/sh
# Speed goals of the savers, at the real time scale: the CPU a saver uses
# while it types and waits (goal: under 1 % of a core), and how soon it ends
# after a key (goal: within 50 ms, measured from typing the key until the
# saver has handed the screen back and ended).
# Usage: saver_bench.sh BUILD_DIR [SECONDS] [TRIALS]
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-5}
trials=${3:-10}
pc="$build/bin/pc"
code=$(sed -n 's/^SAVER_LAUNCH_CODE:STRING=//p' "$build/CMakeCache.txt")
base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
hz=$(getconf CLK_TCK)

now_ms() { date +%s%3N; }

# Starts SAVER in the background in a fresh machine (the key that ended the
# last one still waits in its keyboard); sets dir, runner (pc run) and pid
# (the saver).
run_number=0
start() {
  run_number=$((run_number + 1))
  dir="$base/m$run_number"
  "$pc" new "$dir" >/dev/null
  "$pc" run "$dir" --timeout $((seconds + 30)) -- "$1" "$code" 25 &
  runner=$!
  pid=""
  for _ in $(seq 200); do
    pid=$(pgrep -P "$runner" || true)
    [ -n "$pid" ] && break
    sleep 0.01
  done
  [ -n "$pid" ] || { echo "$1 did not start" >&2; exit 1; }
}

for saver in saysaver clocksaver; do
  start "$saver"
  sleep 0.5
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  "$pc" keys "$dir" x
  wait "$runner"
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v n="$saver" 'BEGIN {
    printf "%s: %.2f s CPU in %d s = %.2f %% of a core\n", n, t / hz, s, 100 * t / hz / s }'

  worst=0
  total=0
  for i in $(seq "$trials"); do
    start "$saver"
    # A different moment of the typing or the clock each time.
    sleep "0.$(( (i * 37) % 90 + 10 ))"
    t0=$(now_ms)
    "$pc" keys "$dir" x
    wait "$runner"
    t1=$(now_ms)
    ms=$((t1 - t0))
    total=$((total + ms))
    [ "$ms" -gt "$worst" ] && worst=$ms
  done
  echo "$saver: key to end in $((total / trials)) ms on average, $worst ms at worst ($trials trials)"
done
