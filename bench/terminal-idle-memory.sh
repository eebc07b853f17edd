#!/usr/bin/env bash
# The terminal host's share of a core while it waits for a key (main menu and
# Create File's key loop, 10 s each, in a tmux pane), and the peak memory of
# each host: the terminal and the window at their main menu, and the script
# host over a record, play and edit session.
#   bash bench/terminal-idle-memory.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/release-program.sh
seconds=10
work=$(mktemp -d)
session="cantoplex-bench-$$"
cleanup() {
  tmux kill-session -t "$session" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }
# Each figure leaves out its first seconds: the start or the last key's
# work, and the audio device's last seconds of silence before it rests.
settle_seconds=4
measure() {
  local before after
  sleep "$settle_seconds"
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v used="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v what="$2" \
    'BEGIN { printf "%-40s %6.2f %% of a core over %d s\n", what ":", 100 * used / hz / s, s }'
}

# The terminal host in a tmux pane of its own.
# A tmux server already running gives the pane its own environment, not
# this one: the audio settings are passed on by name.
audio_env="SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_DISKAUDIOFILE=${SDL_DISKAUDIOFILE:-/dev/null}"
[ -n "${AUDIODEV:-}" ] && audio_env+=" AUDIODEV=$AUDIODEV"
tmux new-session -d -s "$session" -x 100 -y 30 \
  "cd '$work' && env -u DISPLAY TERM=xterm-256color $audio_env '$program' --terminal"
for _ in $(seq 50); do
  app=$(pgrep -f "^$program --terminal" | head -n1 || true)
  [ -n "$app" ] && break
  sleep 0.1
done
measure "$app" "terminal host, main menu"
printf '%-40s %6d KiB\n' "terminal host, peak memory at the menu:" "$(peak_kib "$app")"
tmux send-keys -t "$session" 1 Enter
sleep 0.3
tmux send-keys -t "$session" idle Enter
measure "$app" "terminal host, Create File's key loop"
tmux send-keys -t "$session" F10
sleep 0.5

# The window host on a virtual X server.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
(cd "$work" && DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  "$program" --window >/dev/null 2>&1) &
sleep 3
window_app=$(pgrep -f "^$program --window" | head -n1)
printf '%-40s %6d KiB\n' "window host, peak memory at the menu:" "$(peak_kib "$window_app")"
kill -TERM "$window_app"

# The script host over a whole session of a 750-note tune.
{
  printf '; a tune of 750 notes\r\n'
  for ((i = 0; i < 750; ++i)); do printf '440,  20\r\n'; done
} > "$work/TUNE.SND"
cat > "$work/session.txt" <<'SCRIPT'
type 1
key Enter
type rec
key Enter
type qwertyuqwertyu
wait 5
type z
type 2
key Enter
type tune
key Enter
wait 200
type 3
key Enter
type TUNE
key Enter
wait 1
type s
wait 1
SCRIPT
(cd "$work" && "$program" --script session.txt --wav session.wav) &
script_app=$!
peak=0
while kill -0 "$script_app" 2>/dev/null; do
  now=$(peak_kib "$script_app" 2>/dev/null || echo 0)
  [ "${now:-0}" -gt "$peak" ] && peak=$now
  sleep 0.01
done
printf '%-40s %6d KiB\n' "script host, peak over a session:" "$peak"
