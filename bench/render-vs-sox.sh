#!/usr/bin/env bash
# Renders a 750-note tune with `cantoplex render` and has sox synthesise the
# same sequence of square waves, in the same run; prints each one's time and
# its speed as a multiple of real time.
#   bench/render-vs-sox.sh [path/to/cantoplex]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/release-program.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Recorder's frequencies of octaves 3 to 5, at 20 hundredths (120 timer
# periods, 9887 samples at 48 kHz) each, as Create File writes them.
frequencies=(131 139 147 156 165 175 185 196 208 220 233 247 262 277 294 311 330 349 370 392 415 440 466 494
             523 554 587 622 659 698 740 784 831 880 932 988)
{
  printf '; a tune of 750 notes\r\n'
  for ((i = 0; i < 750; ++i)); do printf '%s,  20\r\n' "${frequencies[$((i * 7 % 36))]}"; done
} > "$work/TUNE.SND"

seconds_of() { python3 -c "import sys; print(f'{float(sys.argv[1]):.3f}')" "$1"; }
now() { date +%s.%N; }

start=$(now)
"$program" render "$work/TUNE.SND" "$work/cantoplex.wav"
end=$(now)
cantoplex_time=$(python3 -c "print($end - $start)")

chains=()
for ((i = 0; i < 750; ++i)); do
  chains+=(synth 0.20598 square "${frequencies[$((i * 7 % 36))]}" vol 0.3 :)
done
unset 'chains[${#chains[@]}-1]'
start=$(now)
sox -V1 -D -q -n -r 48000 -b 16 -c 1 "$work/sox.wav" "${chains[@]}"
end=$(now)
sox_time=$(python3 -c "print($end - $start)")

audio=$(python3 -c "print(750 * 9887 / 48000)")
printf '%-22s %10s %14s\n' "" "seconds" "x real time"
printf '%-22s %10s %14.0f\n' "cantoplex render" "$(seconds_of "$cantoplex_time")" "$(python3 -c "print($audio / $cantoplex_time)")"
printf '%-22s %10s %14.0f\n' "sox synth square" "$(seconds_of "$sox_time")" "$(python3 -c "print($audio / $sox_time)")"
printf '(tune: %.1f s of sound; cantoplex adds the 2 s of silence that ends Play File)\n' "$audio"
