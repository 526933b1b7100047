#!/bin/sh
# CopyFile of a 100 MB file in a machine against cp of the same file on the
# host. Usage: copy_vs_cp.sh BUILD_DIR [MEGABYTES]
set -e
build=${1:?build directory}
mb=${2:-100}
dir=$(mktemp -d "${TMPDIR:-/tmp}/screenlib-copy-XXXXXX")
trap 'rm -rf "$dir"' EXIT
"$build/bin/pc" new "$dir/machine" >/dev/null
head -c "$((mb * 1024 * 1024))" /dev/urandom >"$dir/machine/c/BIG.DAT"
cat "$dir/machine/c/BIG.DAT" >/dev/null  # into the page cache for both

now() { date +%s.%N; }
best() {  # best of three runs of "$@", in seconds
  b=""
  for _ in 1 2 3; do
    t0=$(now); "$@"; t1=$(now)
    t=$(echo "$t1 - $t0" | bc)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
copy() { "$build/bin/pc" run "$dir/machine" --timeout 120 -- screenlib-copy 'C:\BIG.DAT' 'C:\COPY.DAT'; }
host_cp() { cp "$dir/machine/c/BIG.DAT" "$dir/cp.dat"; }

ours=$(best copy)
theirs=$(best host_cp)
cmp "$dir/machine/c/BIG.DAT" "$dir/machine/c/COPY.DAT"
echo "CopyFile ${mb} MB: ${ours} s; cp: ${theirs} s; ratio $(echo "scale=2; $ours / $theirs" | bc)"
