#!/bin/sh
# Benchmarks of INSTALL on the distribution disk of BUILD_DIR:
#  1. installing a 20 MB product archive from A: to D:, against copying the
#     archive with cp and unpacking it with Debian's unzip (goal: within 2x);
#  2. the CPU INSTALL uses while it waits in the drive prompt, the selection
#     screen and the success window (goal: under 1 % of a core each).
# Usage: install_bench.sh BUILD_DIR [SECONDS_IDLE]
set -eu
build=$(cd "$1" && pwd)
seconds=${2:-3}
pc="$build/bin/pc"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The disk with 20 MB of incompressible data added to its archive.
cp -r "$build/disk" "$work/a"
head -c 20971520 /dev/urandom >"$work/FILLER.BIN"
(cd "$work" && zip -q -j a/MENU.ZIP FILLER.BIN)
ls -l "$work/a/MENU.ZIP" | awk '{ printf "archive: %.1f MB\n", $5 / 1048576 }'

new_machine() {
  rm -rf "$work/m" "$work/d"
  "$pc" new "$work/m" --drive "A=$work/a,readonly" --drive "D=$work/d" --timescale 0.01 >/dev/null
  printf '@ECHO OFF\r\nPATH C:\\DOS\r\n' >"$work/m/c/AUTOEXEC.BAT"
}
now() { date +%s.%N; }

keys='{WaitText Bitte wählen Sie das Laufwerk : }d{Enter}{WaitText Start der Installation (F9) }{Enter}{WaitText Viel Vergnügen}{Enter}'
best_install=""
best_base=""
for _ in 1 2 3; do
  new_machine
  t0=$(now)
  "$pc" run "$work/m" --cwd 'A:\' --timeout 300 --keys "$keys" -- 'A:\INSTALL.EXE' >/dev/null
  t1=$(now)
  cmp -s "$work/FILLER.BIN" "$work/d/MENU/FILLER.BIN" || { echo "install did not unpack the archive" >&2; exit 1; }
  rm -rf "$work/base" && mkdir "$work/base"
  t2=$(now)
  cp "$work/a/MENU.ZIP" "$work/base/" && (cd "$work/base" && unzip -o -q MENU.ZIP)
  t3=$(now)
  best_install=$(echo "$t0 $t1 $best_install" | awk '{ d = $2 - $1; if ($3 == "" || d < $3) print d; else print $3 }')
  best_base=$(echo "$t2 $t3 $best_base" | awk '{ d = $2 - $1; if ($3 == "" || d < $3) print d; else print $3 }')
done
echo "$best_install $best_base" | awk '{
  printf "install (whole run, 1.1 s of pauses scaled to 11 ms): %.3f s\n", $1
  printf "cp + unzip: %.3f s\n", $2
  printf "ratio: %.2f (goal: at most 2)\n", $1 / $2 }'

# Idle CPU: INSTALL waits in each screen for SECONDS_IDLE while we read its
# CPU time, then a key moves it on.
new_machine
"$pc" run "$work/m" --cwd 'A:\' --timeout $((seconds * 3 + 60)) -- 'A:\INSTALL.EXE' >/dev/null &
runner=$!
hz=$(getconf CLK_TCK)
pid=""
measure() {  # TEXT-TO-WAIT-FOR NAME KEYS-AFTER
  for _ in $(seq 400); do
    [ -n "$pid" ] || pid=$(pgrep -P "$runner" || true)
    [ -n "$pid" ] && "$pc" screen "$work/m" | grep -q "$1" && break
    sleep 0.05
  done
  before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
  awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" -v n="$2" 'BEGIN {
    printf "idle in %s: %.2f s CPU in %d s = %.2f %% of a core\n", n, t / hz, s, 100 * t / hz / s }'
  "$pc" keys "$work/m" "$3"
}
measure 'Bitte wählen Sie das Laufwerk' 'the drive prompt' 'd{Enter}'
measure 'Start der Installation' 'the selection screen' '{Enter}'
measure 'Viel Vergnügen' 'the success window' '{Enter}'
wait "$runner"
