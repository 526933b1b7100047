#!/bin/sh
# Sets everything up, builds, and runs every test.
set -e
cd "$(dirname "$0")"
./setup.sh
BUILD=${BUILD:-build}
cmake --build "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
