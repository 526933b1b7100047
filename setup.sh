#!/bin/sh
# Installs what the project needs on Debian when it is missing, then
# configures the build in ./build (or $BUILD).
#   ./setup.sh           the build and its tests
#   ./setup.sh --checks  also the tools of CI's checks: clang with its
#                        sanitizer and libFuzzer runtimes, clang-format
# VELK_WERROR=ON makes warnings errors (CI does that; the default is off).
set -e
packages="cmake ninja-build g++ pkg-config libncurses-dev ncurses-base ncurses-term libgtest-dev libgmock-dev libbenchmark-dev libzip-dev libpng-dev console-data console-setup-linux zip unzip tmux screen libvterm-dev xvfb xterm xdotool x11-apps libboost-dev chromium"
# pc serve's page and its browser tests take their packages from npm.
command -v npm >/dev/null 2>&1 || packages="$packages nodejs npm"
if [ "$1" = "--checks" ]; then
  packages="$packages clang libclang-rt-dev clang-format"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
# The web page's terminal widget and the browser tests' driver (no browser
# download: the tests drive Debian's chromium), again when the lock changed.
web="$(dirname "$0")/tools/pc/serve/web"
if [ ! -f "$web/node_modules/.package-lock.json" ] ||
   [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
  (cd "$web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
BUILD=${BUILD:-build}
cmake -S "$(dirname "$0")" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELK_WERROR="${VELK_WERROR:-OFF}"
