#!/bin/sh
# Runs every command of the README's short guide as it stands, one after the
# other, with pc installed by the guide's own `cmake --install` into a
# temporary prefix (for /usr/local) and a temporary home (for ~), and checks
# what each one did. A guide line without a check here fails: the guide and
# this test cannot drift apart.
#   readme_guide.sh README.md BUILD
set -eu
readme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
tmux_socket="velk-guide-$$"
cleanup() {
  tmux -L "$tmux_socket" kill-server 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
prefix=$tmp/usr
export HOME="$tmp/home"
export PATH="$prefix/bin:$PATH"
export LC_ALL=C.UTF-8
mkdir -p "$HOME"
cd "$HOME"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The guide: the indented lines between the markers, without their comments.
sed -n '/^<!-- guide -->$/,/^<!-- \/guide -->$/p' "$readme" | sed -n 's/^    //p' >"$tmp/guide"
[ "$(wc -l <"$tmp/guide")" -ge 10 ] || fail "no guide between <!-- guide --> markers in $readme"

# pc boot needs a terminal: a private tmux pane, `exit` typed at the prompt.
boot_in_tmux() {
  tmux -L "$tmux_socket" -f /dev/null new-session -d -x 80 -y 25 \
    "sh -c '$1; echo Ende \$? >$tmp/boot.rc'"
  i=0
  until tmux -L "$tmux_socket" capture-pane -p | grep -q '>'; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "pc boot showed no prompt"
    sleep 0.05
  done
  tmux -L "$tmux_socket" send-keys exit Enter
  i=0
  until [ -s "$tmp/boot.rc" ]; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "pc boot did not end on exit"
    sleep 0.05
  done
  [ "$(cat "$tmp/boot.rc")" = "Ende 0" ] || fail "pc boot ended with $(cat "$tmp/boot.rc")"
}

# pc serve: its page fetched from the URL it prints, then `exit` typed.
serve_and_exit() {
  sh -c "$1" >"$tmp/serve.out" 2>"$tmp/serve.err" &
  serve=$!
  i=0
  until grep -q '^watch: ' "$tmp/serve.out"; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "pc serve printed no URL: $(cat "$tmp/serve.err")"
    sleep 0.05
  done
  url=$(sed -n 's/^use: *//p' "$tmp/serve.out")
  node -e 'fetch(process.argv[1]).then(r => r.text()).then(t => process.exit(t.includes("xterm.js") ? 0 : 1), () => process.exit(1))' \
    "$url" || fail "pc serve's page at $url"
  i=0
  until screen_shows '>'; do
    i=$((i + 1))
    [ $i -lt 300 ] || fail "pc serve showed no prompt"
    sleep 0.05
  done
  pc keys "$HOME/pc" 'exit{Enter}'
  wait $serve || fail "pc serve ended with $?: $(cat "$tmp/serve.err")"
}

screen_shows() { pc screen "$HOME/pc" | grep -q "$1"; }

n=0
while IFS= read -r line; do
  n=$((n + 1))
  command=$(printf '%s\n' "$line" | sed 's/  *#.*$//')
  # The guide's /usr/local is the temporary prefix; its build tree is ours.
  command=$(printf '%s\n' "$command" | sed "s|/usr/local|$prefix|g; s|^cmake --install build|cmake --install $build --prefix $prefix|")
  echo "guide $n: $command"
  case "$command" in
    "pc boot "*)
      boot_in_tmux "$command"
      continue
      ;;
    "pc serve "*)
      serve_and_exit "$command"
      continue
      ;;
  esac
  sh -c "$command" >"$tmp/out" 2>"$tmp/err" || fail "$line: exit $? $(cat "$tmp/err")"
  case "$command" in
    "cmake --install "*)
      [ -x "$prefix/bin/pc" ] && [ -x "$prefix/libexec/velk/text" ] &&
        [ -f "$prefix/share/velk/disk/install.exe" ] && [ -f "$prefix/share/man/man1/pc.1.gz" ] ||
        fail "$line: not installed"
      [ "$(command -v pc)" = "$prefix/bin/pc" ] || fail "pc is not the installed one"
      ;;
    "pc new "*)
      [ -f "$HOME/pc/machine.ini" ] && [ -f "$HOME/pc/c/AUTOEXEC.BAT" ] || fail "$line: no machine"
      ;;
    *" -- install")
      [ -f "$HOME/pc/d/MENU/TEXT.EXE" ] && [ -f "$HOME/pc/d/MENU/HANDBUCH.TXT" ] ||
        fail "$line: the product is not in D:\\MENU"
      screen_shows "Programm mit" || fail "$line: BOOTSET did not end well"
      ;;
    *" -- helpview HILFE")
      [ ! -s "$tmp/err" ] || fail "$line: $(cat "$tmp/err")"
      ;;
    *" -- menu")
      [ ! -s "$tmp/err" ] || fail "$line: $(cat "$tmp/err")"
      pc state "$HOME/pc" | grep -q '^rows: 33$' || fail "$line: FONT33 did not give 33 rows"
      ;;
    *" -- command /C mode co80")
      pc state "$HOME/pc" | grep -q '^rows: 25$' || fail "$line: not 25 rows again"
      ;;
    "pc screen "*)
      [ "$(wc -l <"$tmp/out")" -eq 50 ] || fail "$line: not 25 rows of text and 25 of attributes"
      ;;
    "pc keys "*) ;;  # checked by pc state
    "pc mouse "*) ;; # checked by pc state
    "pc state "*)
      grep -q '^keys: {Esc}$' "$tmp/out" && grep -q '^mouse: 40 14 1$' "$tmp/out" &&
        grep -q '^cwd.D: D:\\MENU$' "$tmp/out" || fail "$line: $(cat "$tmp/out")"
      ;;
    "pc shot "*)
      head -c 8 screen.png | od -An -c | grep -q 'P   N   G' || fail "$line: no PNG"
      ;;
    "pc record "*)
      head -n 1 demo.cast | grep -q '^{"version": 2, "width": 80, "height": 25' ||
        fail "$line: no asciicast"
      ;;
    *) fail "no check for the guide's line: $line" ;;
  esac
done <"$tmp/guide"
echo "guide: $n passed, 0 failed"
