# The overlay's spike: a crackle of broken digital static with a buzzing stutter, 0.25 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/a.wav" synth 0.25 pinknoise tremolo 61 100 overdrive 30 gain -8 highpass 800
"$SOX" -n $R "$T/b.wav" synth 0.25 square 140 tremolo 17 100 gain -8
"$SOX" -m "$T/a.wav" "$T/b.wav" $R "$1" fade q 0.002 0.25 0.04 gain -n -5
