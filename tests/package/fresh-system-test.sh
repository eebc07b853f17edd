#!/usr/bin/env bash
# The package on a fresh minimal Debian system, as someone installs it with
# apt: `apt-get install ./cantoplex_*.deb` brings every library the program
# needs, then every command works (the version, the help, a key script,
# render to each format, import, the man page, the terminal host in tmux and
# the window host on a virtual X server), all without /proc, and a purge
# leaves nothing behind. The same table run on the package stripped of its
# Depends must fail, so that the table is known to see a missing library.
#
#   bash tests/package/fresh-system-test.sh [PACKAGE.deb]
#
# PACKAGE.deb defaults to the one scripts/package.sh wrote in build/package/.
# The system is made once with debootstrap from the mirror apt is set up
# with here, and kept in build/fresh-system/ with the packages it fetched;
# each run installs into a copy of it. Needs root (skipped otherwise).
set -euo pipefail
package=${1:+$(realpath "$1")}
cd "$(dirname "$0")/../.."
package=${package:-$(ls -t build/package/cantoplex_*.deb 2>/dev/null | head -n1)}
if [ ! -f "$package" ]; then
  echo "FAILED: no package: run scripts/package.sh first" >&2
  exit 1
fi
package=$(realpath "$package")
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: debootstrap and chroot need root"
  exit 77
fi

cache=$PWD/build/fresh-system
mkdir -p "$cache/archives"
exec 9>"$cache/lock"
flock 9

# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
arch=$(dpkg --print-architecture)
pristine=$cache/$codename-minbase
work=$cache/work
socket="cantoplex-fresh-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "${xserver:-}" ] && kill "$xserver" 2>/dev/null || true
  [ -n "${window_run:-}" ] && kill "$window_run" 2>/dev/null || true
  rm -rf "$work" "$cache/pristine.new"
}
trap cleanup EXIT

# The mirror that serves this release's main component to apt here.
mirror=$(apt-cache policy | awk -v suite="$codename/main" '$3 == suite { print $2; exit }')
if [ -z "$mirror" ]; then
  echo "FAILED: apt is set up with no mirror for $codename/main" >&2
  exit 1
fi

if [ ! -e "$pristine/.complete" ]; then
  echo "making a minimal $codename system from $mirror (once; kept in $pristine)"
  rm -rf "$cache/pristine.new"
  debootstrap --variant=minbase --include=man-db --arch="$arch" "$codename" "$cache/pristine.new" "$mirror" \
    >"$cache/debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/debootstrap.log" >&2
    exit 1
  }
  rm -f "$cache/pristine.new"/var/cache/apt/archives/*.deb
  touch "$cache/pristine.new/.complete"
  rm -rf "$pristine"
  mv "$cache/pristine.new" "$pristine"
fi

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# A command in the fresh system, with an environment of its own and no
# /proc: nothing is mounted into it.
inside() { chroot "$work" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
# A command in the folder of tunes, its output kept; its status is said.
in_tunes() { inside sh -c 'cd /root/tunes && "$@"' sh "$@"; }

# A fresh copy of the system with the package given installed by apt, the
# packages fetched before reused.
install_fresh() {
  rm -rf "$work"
  cp -a "$pristine" "$work"
  cp /etc/resolv.conf "$work/etc/resolv.conf"
  cp "$cache"/archives/*.deb "$work/var/cache/apt/archives/" 2>/dev/null || true
  cp "$1" "$work/tmp/cantoplex.deb"
  inside apt-get install -y -q --no-install-recommends /tmp/cantoplex.deb >"$cache/install.log" 2>&1 || {
    tail -n 20 "$cache/install.log" >&2
    return 1
  }
  cp -n "$work"/var/cache/apt/archives/*.deb "$cache/archives/" 2>/dev/null || true
  mkdir -p "$work/root/tunes"
}

# Each row: a command in the folder of tunes, and what must hold after it.
# With stop_early set the table ends at its first failure.
stop_early=
row() {
  local what=$1 output status=0
  shift
  output=$(in_tunes "$@" 2>&1) || status=$?
  last_output=$output
  if [ "$status" -ne 0 ]; then
    fail "$what: status $status"$'\n'"$output"
    return 1
  fi
}
expect() {
  local what=$1 pattern=$2 text=$3
  if [[ "$text" =~ $pattern ]]; then
    echo "ok: $what"
  else
    fail "$what: '$pattern' not in:"$'\n'"$text"
    return 1
  fi
}
# The kind of a file the program made, by the file command outside.
expect_file() { expect "$1" "$2" "$(file -b "$work/root/tunes/$1" 2>&1)"; }

wait_for() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

terminal_row() {
  rm -f "$work/root/tunes/terminal-status"
  tmux -L "$socket" new-session -d -x 100 -y 30 \
    "chroot '$work' env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 TERM=xterm-256color \
       sh -c 'cd /root/tunes && cantoplex --terminal; echo \$? >terminal-status'"
  menu_shown() { tmux -L "$socket" capture-pane -p 2>/dev/null | grep -q 'Choice?'; }
  if ! wait_for 200 menu_shown; then
    fail "--terminal: no menu in tmux:"$'\n'"$(tmux -L "$socket" capture-pane -p 2>&1)"
    return 1
  fi
  tmux -L "$socket" send-keys 4 Enter
  if ! wait_for 100 test -s "$work/root/tunes/terminal-status"; then
    fail "--terminal: Quit did not end the program"
    return 1
  fi
  expect "--terminal: status" '^0$' "$(cat "$work/root/tunes/terminal-status")"
}

window_row() {
  local display window
  # The X server writes its display's number once it is ready.
  rm -f "$cache/display"
  exec 8<>"$cache/display"
  Xvfb -displayfd 8 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xserver=$!
  wait_for 100 test -s "$cache/display" || {
    fail "--window: Xvfb did not start"
    return 1
  }
  display=:$(head -n1 "$cache/display")
  # The X server's abstract socket is seen from inside the fresh system.
  in_tunes sh -c "DISPLAY=$display cantoplex --window; echo \$? >window-status" >"$cache/window.log" 2>&1 &
  window_run=$!
  window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^Cantoplex' 2>/dev/null | head -n1) || true
  if [ -z "$window" ]; then
    fail "--window: no window came:"$'\n'"$(cat "$cache/window.log")"
    return 1
  fi
  DISPLAY=$display xdotool windowclose "$window"
  wait "$window_run" || true
  window_run=
  kill "$xserver" 2>/dev/null || true
  wait "$xserver" 2>/dev/null || true
  xserver=
  expect "--window: status after the window was closed" '^0$' "$(cat "$work/root/tunes/window-status" 2>&1)"
}

run_table() {
  local version=$1 ext
  printf 'type 1\nkey Enter\ntype TUNE\nkey Enter\ntype qwe\nwait 1\ntype z\nscreen menu.png\n' \
    >"$work/root/tunes/record.txt"
  row "--version" cantoplex --version && expect "--version" "^cantoplex $version\$" "$last_output" || [ -z "$stop_early" ] || return 1
  row "--help" cantoplex --help && expect "--help" 'Usage: cantoplex' "$last_output" || [ -z "$stop_early" ] || return 1
  row "--script" cantoplex --script record.txt --wav session.wav --tones tones.log &&
    expect_file menu.png 'PNG image data, 640 x 350' && expect_file session.wav 'WAVE audio' &&
    expect "the tune recorded" $'262, +20\r\n294, +20\r\n330, +20' "$(cat "$work/root/tunes/TUNE.SND")" ||
    [ -z "$stop_early" ] || return 1
  declare -A kinds=([wav]='WAVE audio' [flac]='FLAC audio' [ogg]='Ogg data, Vorbis' [opus]='Ogg data, Opus'
    [mp3]='MPEG ADTS, layer III|ID3' [mid]='Standard MIDI data')
  for ext in wav flac ogg opus mp3 mid; do
    row "render to .$ext" cantoplex render TUNE.SND "tune.$ext" && expect_file "tune.$ext" "${kinds[$ext]}" ||
      [ -z "$stop_early" ] || return 1
  done
  row "import" cantoplex import tune.mid BACK.SND &&
    expect "import" $'262, +20\r\n294, +20\r\n330, +20' "$(cat "$work/root/tunes/BACK.SND")" ||
    [ -z "$stop_early" ] || return 1
  row "man cantoplex" man -P cat cantoplex && expect "man cantoplex" 'compose tunes' "$last_output" ||
    [ -z "$stop_early" ] || return 1
  terminal_row || [ -z "$stop_early" ] || return 1
  window_row || [ -z "$stop_early" ] || return 1
}

version=$(dpkg-deb -f "$package" Version)

# The table must see a package that leaves its libraries out.
stripped=$(mktemp -d)
dpkg-deb -R "$package" "$stripped/tree"
sed -i '/^Depends:/d' "$stripped/tree/DEBIAN/control"
dpkg-deb -b "$stripped/tree" "$stripped/no-depends.deb" >/dev/null
install_fresh "$stripped/no-depends.deb"
rm -rf "$stripped"
stop_early=1
# Its programs cannot start: the shell says so with status 127.
if reason=$(run_table "$version" 2>&1 >/dev/null) || [[ "$reason" != *"status 127"* ]]; then
  echo "FAILED: the table does not see the libraries missing from a package without Depends:" >&2
  echo "$reason" >&2
  exit 1
fi
echo "the table fails as it should with a package that has no Depends: $(head -n1 <<<"$reason")"
failures=0
stop_early=

install_fresh "$package"
run_table "$version" || true

# A purge takes away the package and everything it brought, and leaves
# every file outside the system's own records as it was before.
files_of() {
  (cd "$1" && find . -xdev \( -path ./var -o -path ./tmp -o -path ./root -o -path ./dev -o -path ./run \) -prune \
    -o -print | sort)
}
if inside apt-get purge -y -q --autoremove cantoplex >"$cache/purge.log" 2>&1; then
  if inside dpkg-query -W -f '${db:Status-Status}' cantoplex 2>/dev/null | grep -qv '^not-installed$'; then
    fail "still known to dpkg after the purge"
  fi
  left=$(diff <(files_of "$pristine") <(files_of "$work") || true)
  [ -z "$left" ] || fail "the purge left files behind:"$'\n'"$left"
else
  fail "apt-get purge:"$'\n'"$(tail -n 20 "$cache/purge.log")"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "on a fresh $codename system the package installs, every command works, and a purge leaves nothing"
