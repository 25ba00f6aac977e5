# A virus let loose: a short rising digital chirp over a noise tick, 0.25 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 0.25 square 300-1400 fade 0 0.25 0.12 gain -n -10
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 0.25 whitenoise fade 0 0.25 0.22 gain -10 highpass 3000 gain -n -18
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" gain -n -4
