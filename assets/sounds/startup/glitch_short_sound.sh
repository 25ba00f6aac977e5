# A short digital tear: crushed noise and a falling square, chopped by a tremolo, 0.3 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 0.3 whitenoise tremolo 37 100 bandpass 2200 1.2 overdrive 20 gain -n -6
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 0.3 square 900-120 tremolo 23 90 gain -n -9
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" fade q 0.002 0.3 0.05 gain -n -4
