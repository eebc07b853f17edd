#!/usr/bin/env bash
# Reports the share of one core the program takes while it waits for a key
# in its window: at the main menu, and in Create File's key loop, each over
# 10 seconds, on a virtual X server of its own.
#
#   bash bench/idle-cpu.sh [PROGRAM]
#
# PROGRAM defaults to the release build (built if missing). SDL_AUDIODRIVER
# is passed on: unset, SDL takes the machine's audio device if it has one;
# "dummy" gives a device that plays nothing but keeps the device's clock;
# "disk" with SDL_DISKAUDIOFILE=/dev/null one that writes into nothing;
# "alsa" with AUDIODEV=null ALSA's null device, which takes its buffers as
# fast as they come.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/release-program.sh
seconds=10

work=$(mktemp -d)
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

cd "$work"
"$program" --window --verbose >"$work/output.txt" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Cantoplex$' | head -n1)
xdotool windowfocus --sync "$window"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
# Each figure leaves out its first seconds: the start or the last key's
# work, and the audio device's last seconds of silence before it rests.
settle_seconds=4
measure() {
  local before after
  sleep "$settle_seconds"
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v used="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-26s %5.2f %% of a core over %d s\n", what ":", 100 * used / hz / s, s }'
}

grep -E "audio|video" "$work/output.txt" || true
measure "main menu"
xdotool type --delay 30 1
xdotool key Return
xdotool type --delay 30 idle
xdotool key Return
measure "Create File's key loop"
xdotool windowclose "$window"
wait "$app" || true
app=
