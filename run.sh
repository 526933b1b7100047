#!/bin/sh
# Sets everything up, builds, and starts the demo machine on this terminal.
set -e
cd "$(dirname "$0")"
./setup.sh
BUILD=${BUILD:-build}
cmake --build "$BUILD"
demo="$BUILD/demo"
if [ ! -f "$demo/machine.ini" ]; then
  "$BUILD/bin/pc" new "$demo"
fi
exec "$BUILD/bin/pc" run "$demo" -- C:\\COMMAND.COM
