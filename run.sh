#!/bin/sh
# Sets everything up, builds the distribution disk, and boots the demo
# machine on this terminal: the disk in A: (read-only), hard disks C: and
# D:, at the prompt A:\> on a clean screen, ready for INSTALL.
#   ./run.sh --web [--listen ADDRESS:PORT]   the same machine in a web page
#                                            (pc serve): open the URL it prints
set -e
web=""
if [ "$1" = "--web" ]; then
  web=1
  shift
fi
cd "$(dirname "$0")"
./setup.sh
BUILD=${BUILD:-build}
cmake --build "$BUILD"
cmake --build "$BUILD" --target disk
pc="$BUILD/bin/pc"
demo="$BUILD/demo"
# A demo machine of an earlier version had no disk drive: keep it aside.
if [ -f "$demo/machine.ini" ] && ! grep -q '^A *=' "$demo/machine.ini"; then
  mv "$demo" "$demo.old.$(date +%s)"
fi
if [ ! -f "$demo/machine.ini" ]; then
  "$pc" new "$demo" --drive "A=$BUILD/disk,readonly" --drive "D=$demo/d"
fi
# A machine state of an older build cannot be used: start it afresh.
"$pc" state "$demo" >/dev/null 2>&1 || rm -f "$demo/machine.state"
# The current drive belongs to the machine: make it A:\ before booting, and
# clear what the last session left on its screen.
"$pc" run "$demo" --cwd 'A:\' --timeout 10 -- 'C:\COMMAND.COM' /C 'cd\' >/dev/null
"$pc" run "$demo" --timeout 10 -- 'C:\COMMAND.COM' /C cls >/dev/null
if [ -n "$web" ]; then
  exec "$pc" serve "$demo" "$@"
fi
exec "$pc" boot "$demo"
