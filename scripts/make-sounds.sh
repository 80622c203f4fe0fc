#!/usr/bin/env bash
# Makes the app's three sounds from noise, tones and envelopes with sox, so that
# nothing recorded or downloaded ends up in the tree:
#   assets/sounds/roll.wav     a die clattering to rest on a wooden table (< 1 s)
#   assets/sounds/thunder.wav  a short thunder crack and rumble (about 2.2 s)
#   assets/sounds/fumble.wav   a dull thud and a sour, wobbling slide down (about 1 s)
# Output: 16-bit PCM WAV, 44100 Hz, mono, peak about -3 dB, short fades at both ends.
# sox runs with -R (fixed noise seed) and without dither, so a rerun gives the same files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/assets/sounds

if ! command -v sox >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends sox
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

rate=44100
# sox clips every stage at full scale, floats included: each part starts well below it
# (vol 0.25 straight after synth) and is levelled to -12 dB, leaving room for filters,
# mixing and reverb before the final normalisation.
fmt=(-r "$rate" -c 1 -e floating-point -b 32)
s() { sox -R -D "$@"; }

# Writes the finished sound: normalised peak, fades against clicks, 16-bit mono.
finish() { # in out fade_in fade_out
  s "$1" -r "$rate" -c 1 -e signed-integer -b 16 "$2" fade q "$3" 0 "$4" gain -n -3
}

# ---------------------------------------------------------------- roll
# One knock of the die: a bright click of the corner on the wood, the short ring of
# the die body, and a low knock of the table top. Pitch and brightness vary per knock
# as the die lands on different edges and faces.
knock() { # out body_hz click_centre_hz length
  local o=$1 body=$2 click=$3 len=$4
  # The click is far shorter than the ring: a longer one is heard as hiss between knocks.
  s -n "${fmt[@]}" "$tmp/click.wav" synth 0.018 whitenoise vol 0.25 \
    sinc 1200-9000 band "$click" 2500 fade l 0 0.018 0.018 pad 0 "$len" trim 0 "$len" gain -n -12
  s -n "${fmt[@]}" "$tmp/body.wav" synth "$len" sine "$body" \
    synth "$len" sine mix "$(awk -v b="$body" 'BEGIN { print b * 2.71 }')" \
    vol 0.25 fade l 0.0008 "$len" "$len" gain -n -16
  s -n "${fmt[@]}" "$tmp/table.wav" synth "$len" pinknoise vol 0.25 \
    lowpass 420 lowpass 420 fade l 0.0015 "$len" "$len" gain -n -16
  s -m "$tmp/click.wav" "$tmp/body.wav" "$tmp/table.wav" "$o" gain -n -12
}

# start_s gain body_hz click_hz length_s: the die bounces less high and less long
# each time, so the gaps shrink and the knocks soften until it rattles to rest.
roll_knocks=(
  "0.000 1.00 610 3200 0.090"
  "0.150 0.85 740 3800 0.080"
  "0.265 0.78 560 2900 0.080"
  "0.350 0.60 820 4200 0.070"
  "0.412 0.52 690 3500 0.060"
  "0.462 0.40 900 4600 0.050"
  "0.500 0.30 640 3300 0.050"
  "0.530 0.24 860 4400 0.040"
  "0.553 0.17 720 3900 0.040"
  "0.572 0.12 950 4800 0.035"
)
parts=()
i=0
for k in "${roll_knocks[@]}"; do
  read -r at g body click len <<<"$k"
  knock "$tmp/k.wav" "$body" "$click" "$len"
  s "$tmp/k.wav" "$tmp/roll_$i.wav" vol "$g" pad "$at" 0
  parts+=(-v 1 "$tmp/roll_$i.wav")
  i=$((i + 1))
done
# A small, dry room so the knocks sit on one table rather than in a void.
s -m "${parts[@]}" "$tmp/roll_mix.wav" pad 0 0.15 reverb 18 60 40 100 8
finish "$tmp/roll_mix.wav" "$out/roll.wav" 0.002 0.06

# ---------------------------------------------------------------- thunder
# A crack (bright noise, quick decay), then a low rumble that swells and rolls off,
# its level wobbling slowly like thunder echoing between clouds.
len=2.2
s -n "${fmt[@]}" "$tmp/crack.wav" synth 0.45 whitenoise vol 0.25 \
  highpass 300 lowpass 3500 fade l 0.004 0.45 0.44 gain -n -15
s -n "${fmt[@]}" "$tmp/rumble.wav" synth "$len" brownnoise vol 0.25 \
  lowpass 160 lowpass 220 tremolo 2.3 55 tremolo 0.9 40 \
  fade h 0.25 "$len" 1.5 gain -n -12
s -n "${fmt[@]}" "$tmp/boom.wav" synth "$len" pinknoise vol 0.25 \
  lowpass 90 lowpass 90 fade q 0.05 "$len" 1.9 gain -n -15
s -m "$tmp/crack.wav" "$tmp/rumble.wav" "$tmp/boom.wav" "$tmp/thunder_mix.wav" \
  reverb 60 40 100 100 30
finish "$tmp/thunder_mix.wav" "$out/thunder.wav" 0.003 0.35

# ---------------------------------------------------------------- fumble
# A dull thud, then two slightly detuned low tones sliding down together: the beating
# between them and a slow vibrato give the sour, "that went wrong" wobble.
len=1.0
s -n "${fmt[@]}" "$tmp/thud.wav" synth 0.22 sine 95:45 vol 0.25 fade l 0.002 0.22 0.2 gain -n -12
s -n "${fmt[@]}" "$tmp/thudnoise.wav" synth 0.12 brownnoise vol 0.25 \
  lowpass 250 fade l 0.002 0.12 0.11 gain -n -15
s -n "${fmt[@]}" "$tmp/slide.wav" synth 0.9 triangle 233:98 \
  synth 0.9 sawtooth mix 221:92 vol 0.25 lowpass 1200 tremolo 5.5 35 \
  fade q 0.04 0.9 0.35 gain -n -14 pad 0.1 0
s -m "$tmp/thud.wav" "$tmp/thudnoise.wav" "$tmp/slide.wav" "$tmp/fumble_mix.wav" \
  reverb 25 50 60 100 10
finish "$tmp/fumble_mix.wav" "$out/fumble.wav" 0.002 0.08

for f in roll thunder fumble; do
  printf '%-8s %s s\n' "$f" "$(soxi -D "$out/$f.wav")"
done
