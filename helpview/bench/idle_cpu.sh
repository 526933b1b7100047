#!/bin/sh
# CPU that HELPVIEW uses while it waits for a key (the goal is under 1 % of
# a core): starts it on a small help file in a fresh machine, waits for its
# first page, reads its CPU time over SECONDS, then ends it with Esc.
# Usage: idle_cpu.sh BUILD_DIR [SECONDS]
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-5}
pc="$build/bin/pc"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$pc" new "$dir" >/dev/null
printf 'Eine Zeile\r\nENDOFHLF\r\n' >"$dir/c/IDLE.HLF"
"$pc" run "$dir" --timeout $((seconds + 20)) -- helpview 'C:\IDLE' &
runner=$!

# The program is the child of `pc run`; measure from its first page on.
pid=""
for _ in $(seq 200); do
  pid=$(pgrep -P "$runner" || true)
  [ -n "$pid" ] && "$pc" screen "$dir" | grep -q 'ESC = Exit' && break
  sleep 0.05
done
[ -n "$pid" ] || { echo "helpview did not start" >&2; exit 1; }

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
"$pc" keys "$dir" '{Esc}'
wait "$runner"

hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {
  printf "helpview idle: %.2f s CPU in %d s = %.2f %% of a core\n", t / hz, s, 100 * t / hz / s }'
