# A screen breaking into data: a falling square sweep chopped fast over crushed noise, 0.7 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 0.7 square 1400-90 tremolo 41 100 gain -n -9
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 0.7 whitenoise tremolo 17 90 highpass 900 overdrive 15 gain -n -8
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" fade q 0.005 0.7 0.2 gain -n -4
