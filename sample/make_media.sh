#!/bin/sh
# Remakes the sample catalogue's sounds and the poster video from nothing but synthesis and the
# drawings in art/. Needs sox, ffmpeg (with libvorbis and libx264), espeak-ng and rsvg-convert; the
# results are committed, so packing the catalogue needs none of them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/media"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

ogg() { ffmpeg -v error -y -i "$1" -ac 1 -ar 22050 -c:a libvorbis -q:a "$2" "$3"; }

# Rain-on-the-hills theme: a slow four-chord loop of soft plucks over a low drone, 16 s.
note() { # file frequency seconds gain
    sox -n -r 22050 -c 1 "$work/$1.wav" synth "$3" pluck "$2" fade q 0.01 "$3" 0.5 gain "$4"
}
bar=0
for chord in "220 277.18 329.63" "196 246.94 293.66" "174.61 220 261.63" "196 246.94 329.63"; do
    set -- $chord
    i=0
    for f in "$1" "$2" "$3" "$2" "$3" "$2"; do
        note "b${bar}n${i}" "$f" 0.6667 -9
        i=$((i + 1))
    done
    sox "$work/b${bar}n0.wav" "$work/b${bar}n1.wav" "$work/b${bar}n2.wav" "$work/b${bar}n3.wav" \
        "$work/b${bar}n4.wav" "$work/b${bar}n5.wav" "$work/bar${bar}t.wav"
    bar=$((bar + 1))
done
sox "$work/bar0t.wav" "$work/bar1t.wav" "$work/bar2t.wav" "$work/bar3t.wav" "$work/melody.wav"
len=$(soxi -D "$work/melody.wav")
sox -n -r 22050 -c 1 "$work/drone.wav" synth "$len" sine 110 sine 55 remix 1,2 gain -24 \
    tremolo 0.25 30
sox -m "$work/melody.wav" "$work/drone.wav" "$work/theme.wav" reverb 40 norm -3 fade t 0.05 "$len" 0.4
ogg "$work/theme.wav" 0 "$out/theme-rain.ogg"

# Festival theme: brighter, quicker arpeggio on a pentatonic scale, 12 s.
i=0
for f in 293.66 329.63 369.99 440 493.88 440 369.99 329.63 293.66 369.99 440 587.33; do
    sox -n -r 22050 -c 1 "$work/f$i.wav" synth 0.5 pluck "$f" fade q 0.005 0.5 0.3 gain -8
    i=$((i + 1))
done
sox $(i=0; while [ $i -lt 12 ]; do printf '%s ' "$work/f$i.wav"; i=$((i + 1)); done) "$work/arp.wav"
sox "$work/arp.wav" "$work/arp.wav" "$work/festival-notes.wav"
len=$(soxi -D "$work/festival-notes.wav")
sox -n -r 22050 -c 1 "$work/festival-drone.wav" synth "$len" sine 146.83 gain -22
sox -m "$work/festival-notes.wav" "$work/festival-drone.wav" "$work/festival.wav" reverb 30 norm -3
ogg "$work/festival.wav" 0 "$out/theme-festival.ogg"

# A temple-bell chime: two inharmonic partials that ring out, 1.5 s.
sox -n -r 22050 -c 1 "$work/bell.wav" synth 1.5 sine 880 sine 2217 remix 1,2 fade q 0.002 1.5 1.45 \
    gain -6
ogg "$work/bell.wav" 1 "$out/chime.ogg"

# Rain: filtered noise that swells and settles, 6 s, for the ambiance.
sox -n -r 22050 -c 1 "$work/rain.wav" synth 6 pinknoise lowpass 2500 highpass 300 gain -18 \
    tremolo 0.3 20 fade t 0.5 6 0.5
ogg "$work/rain.wav" 0 "$out/rain.ogg"

# The tea seller's call, spoken in Hindi.
espeak-ng -v hi -s 140 -p 55 -w "$work/voice.wav" "गरमा गरम चाय! अदरक वाली चाय, बस दस रुपये!"
sox "$work/voice.wav" "$work/voice-norm.wav" norm -2
ogg "$work/voice-norm.wav" 1 "$out/voice-chai-hi.ogg"

# The poster video: the lantern poster with its lanterns drifting up, 3 s at 12 frames a second.
frames=36
n=0
while [ $n -lt $frames ]; do
    lift=$(awk -v n=$n -v f=$frames 'BEGIN { printf "%.1f", -120 * n / f }')
    glow=$(awk -v n=$n -v f=$frames 'BEGIN { printf "%.2f", 0.55 + 0.35 * sin(6.2832 * n / f) }')
    sed -e "s/translate(0 0)\" id=\"drift\"/translate(0 $lift)\" id=\"drift\"/" \
        -e "s/opacity=\"0.7\" id=\"glow\"/opacity=\"$glow\" id=\"glow\"/" \
        "$here/art/posters/monsoon-lanterns-video.svg" >"$work/frame.svg"
    rsvg-convert -w 360 -h 540 "$work/frame.svg" -o "$work/frame$(printf %03d $n).png"
    n=$((n + 1))
done
ffmpeg -v error -y -framerate 12 -i "$work/frame%03d.png" -c:v libx264 -pix_fmt yuv420p -crf 30 \
    -preset veryslow -movflags +faststart "$out/monsoon-lanterns-poster.mp4"

ls -l "$out"
