#!/bin/bash
# The unpacker against Debian's `unzip -o -q` on the same 50 MB archive,
# side by side, best of three runs each. Usage: unzip_vs_debian.sh [BUILD]
# The goal: ours within 1.5 times Debian's time.
set -euo pipefail
build=${1:-$(dirname "$0")/../../build-outside}
bin=$(cd "$build/bin" && pwd)
work=$(mktemp -d /tmp/velk-unzip-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT

# 50 MB: text that compresses, random bytes that do not, many small files.
mkdir -p "$work/src/MENU/TEXT" "$work/src/MENU/DATA"
for i in $(seq 1 40); do
  head -c 500000 < <(yes "Zeile $i des Handbuchs, mit etwas Text zum Packen.") > "$work/src/MENU/TEXT/T$i.TXT"
done
for i in $(seq 1 6); do head -c 5000000 /dev/urandom > "$work/src/MENU/DATA/D$i.BIN"; done
for i in $(seq 1 300); do head -c 4000 /dev/urandom | base64 > "$work/src/MENU/S$i.TXT"; done
(cd "$work/src" && zip -qr "$work/BIG.ZIP" MENU)
echo "archive: $(du -h "$work/BIG.ZIP" | cut -f1), content: $(du -sh "$work/src" | cut -f1)"

"$bin/pc" new "$work/m" > /dev/null
cp "$work/BIG.ZIP" "$work/m/c/BIG.ZIP"
printf 'PCEXE unzip\r\n' > "$work/m/c/UNZIP.EXE"

now() { date +%s%N; }
best() {  # best of three, in ms: "$1" is emptied before each run of "${@:2}"
  local best_ns=0 dir=$1
  shift
  for _ in 1 2 3; do
    rm -rf "$dir" && mkdir -p "$dir"
    local t0; t0=$(now)
    "$@"
    local t=$(( $(now) - t0 ))
    if [ "$best_ns" -eq 0 ] || [ "$t" -lt "$best_ns" ]; then best_ns=$t; fi
  done
  echo $(( best_ns / 1000000 ))
}

debian=$(best "$work/out" bash -c "cd '$work/out' && unzip -o -q '$work/BIG.ZIP'")
ours=$(best "$work/m/c/OUT" "$bin/pc" run "$work/m" --cwd 'C:\OUT' --timeout 120 -- command '/C C:\UNZIP.EXE -e -o C:\BIG.ZIP >nul')
if diff -r "$work/out" "$work/m/c/OUT" > /dev/null; then echo "outputs identical"; else echo "outputs DIFFER"; fi
echo "Debian unzip -o -q: ${debian} ms"
echo "ours (pc run, COMMAND /C ... >nul): ${ours} ms"
awk -v a="$ours" -v b="$debian" 'BEGIN { printf "ratio: %.2f (goal: at most 1.5)\n", a / b }'
